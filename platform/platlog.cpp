/*
 * Keeps at most one sink per module instance, in the order they were set, and hands each line to
 * the newest. The lock is held during the sink's call, so another thread removing that sink waits
 * until it returns.
 */
#include "platlog.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "resources.h"

namespace plat {

namespace {

struct Sink {
  const void* instance;
  LogSink sink;
};

std::recursive_mutex g_lock;  // a sink may log a refused call of its own
std::vector<Sink>& Sinks() {
  static auto* sinks = new std::vector<Sink>;  // outlives every unload
  return *sinks;
}

}  // namespace

void SetPlatformLog(LogSink sink, const void* pInModule) {
  const void* inst = ModuleInstance(pInModule);
  std::lock_guard g(g_lock);
  std::vector<Sink>& sinks = Sinks();
  // The old entry goes first, so setting a sink again makes it the newest: A, B, then A again
  // leaves B, A.
  std::erase_if(sinks, [inst](const Sink& s) { return s.instance == inst; });
  if (sink) sinks.push_back({inst, std::move(sink)});
}

void PlatformLog(const std::string& line) {
  std::lock_guard g(g_lock);
  std::vector<Sink>& sinks = Sinks();
  if (sinks.empty())
    std::fprintf(stderr, "%s\n", line.c_str());
  else
    sinks.back().sink(line);
}

}  // namespace plat
