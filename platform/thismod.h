// The module whose code includes this header. The platform is one library shared by every module
// of the process; what it answers per module (the module's file, instance, string table, log) it
// finds from an address inside the module that asks.
#pragma once

namespace plat {
namespace {
// An address inside the calling module: every translation unit has its own anchor, so a default
// argument of ThisModule() names the module the call was compiled into.
inline const void* ThisModule() {
  static const char anchor = 0;
  return &anchor;
}
}  // namespace
}  // namespace plat
