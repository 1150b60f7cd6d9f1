/*
 * Records what the manager asks of its module loader, and what arrives at a pipe link, as short
 * strings that tests compare with lists. A module's handle is the character data of its name
 * inside the available set, so Free and Symbol get the name back by a cast. The fake entry point
 * is a plain function without an object, so it reaches the events list through a file-wide pointer
 * to the loader built last.
 */
#include "tests/imageproc/ipfakes.h"

#include <cstdio>

#include "qoxip/qoxmdln.h"

namespace {

FakeLoaderC* g_pLoader = nullptr;

std::string Name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string Event(const char* what, const std::string& name) {
  std::string e = what;
  e += ' ';
  e += name;
  return e;
}

// The 8 is the length of "/driver/". A module in a subfolder fails the size check:
// "/driver/x/a.kmn" has 15 characters, not 8 + 5.
bool InFolder(const std::string& path, const std::string& name) { return path.size() == 8 + name.size() && path.rfind("/driver/", 0) == 0; }

void QOXAPI FakeQoxMain2(int32_t lValue) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "QoxMain2 0x%x", unsigned(lValue));
  if (g_pLoader) g_pLoader->events.push_back(buf);
}

QoxResult QOXAPI RecordingEntry(void* h, uint16_t wMsg, QoxParam l1, QoxParam l2) {
  auto* rec = static_cast<RecordingLinkC*>(h);
  std::string m = std::to_string(wMsg);
  // The second parameter is a pointer to text for 800 and the number itself for 801; swapping them
  // would read a number as an address.
  if (wMsg == 800 || wMsg == 801) {
    m += ' ';
    m += std::to_string(l1);
    m += '=';
    m += wMsg == 801 ? std::to_string(l2) : std::string(reinterpret_cast<const char*>(l2));
  }
  if (wMsg == 1585 && (l1 != 0 || l2 != 0)) m += " with parameters";
  rec->messages.push_back(m);
  return 0;
}

}  // namespace

FakeLoaderC::FakeLoaderC() { g_pLoader = this; }

// Empties the list as it hands it over, so the next check sees only later events.
std::vector<std::string> FakeLoaderC::Take() { return std::exchange(events, {}); }

void* FakeLoaderC::FindLoaded(const std::string& path) {
  std::string n = Name(path);
  if (!InFolder(path, n)) return nullptr;
  // The handle points into available, so a name in hostLoaded has to be there too, and must stay
  // there while its handle is in use.
  if (hostLoaded.count(n) || loads[n] > 0) return const_cast<char*>(available.find(n)->c_str());
  return nullptr;
}

void* FakeLoaderC::Load(const std::string& path) {
  std::string n = Name(path);
  if (!InFolder(path, n) || !available.count(n)) return nullptr;
  events.push_back(Event("load", n));
  ++loads[n];
  return const_cast<char*>(available.find(n)->c_str());
}

void FakeLoaderC::Free(void* h) {
  std::string n = static_cast<const char*>(h);
  events.push_back(Event("free", n));
  --loads[n];
}

void* FakeLoaderC::Symbol(void* h, const char* name) {
  std::string n = static_cast<const char*>(h);
  std::string s = name;
  if ((n == "qoxip.kmn" || n == "qoxip2.kmn") && s == "QoxMain2") return reinterpret_cast<void*>(FakeQoxMain2);
  if (n == "qoxmdln.so" && pageExports) {
    if (s == "QoxmPageNew") return reinterpret_cast<void*>(QoxmPageNew);
    if (s == "QoxmPageGet") return reinterpret_cast<void*>(QoxmPageGet);
    if (s == "QoxmPageFree") return reinterpret_cast<void*>(QoxmPageFree);
  }
  return nullptr;
}

IPTestDriverC::IPTestDriverC(int32_t lFilterSupport, int32_t lBarcodeSupport) {
  m_table = {{13100, lFilterSupport, nullptr}, {13200, lBarcodeSupport, nullptr}, {0, 0, nullptr}};
  m_pSamplesPerPixel = &samples;
  m_pBitsPerSample = &bits;
  m_pPhotoMetric = &photometric;
  SetImage(1, 1);
}

void IPTestDriverC::SetImage(int32_t lSamples, int32_t lBits) {
  samples.SetLong(0, lSamples);
  bits.SetLong(0, lBits);
  photometric.SetLong(0, lSamples == 3 ? 2 : 0);
}

RecordingLinkC::RecordingLinkC() {
  link.pfnEntry = RecordingEntry;
  // The handle is this object's address, so the recorder must stay in place while it is linked.
  link.hHandle = this;
}
