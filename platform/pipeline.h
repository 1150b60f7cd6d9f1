// The default services' image pipeline: elements with the shape of a module entry, each linked to
// the next by a module link. A page per window enters at the head; what the elements make comes
// out at the end of the chain inside the calls that put it in, on the calling thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/qoxdefs.h"

namespace plat {

// The messages of the pipeline protocol: the driver messages the elements speak.
enum : uint16_t {
  kPipeSetNext = 272,        // lParam1: the link to append (copied), 0 cuts the chain
  kPipeGetNext = 274,        // lParam2: receives the next link
  kPipeSetAscii = 800,       // lParam1: tag id, lParam2: text
  kPipeSetLong = 801,        // lParam1: tag id, lParam2: value
  kPipeSetRational = 802,    // lParam1: tag id, lParam2: numerator and denominator (two 32-bit words)
  kPipeNewZone = 1299,       // a window begins
  kPipeStart = 1312,         // lParam2: the element's parameter
  kPipeEnd = 1328,           // the element is closed
  kPipeEndPage = 1330,
  kPipeEndZone = 1331,       // the window ends: whatever an element holds goes on now
  kPipeNextPage = 1332,
  kPipeData = 1538,          // LOWORD(lParam1): byte count, lParam2: the bytes
  kPipeBardataReady = 1585,
  kPipeSetBlock = 30292,     // lParam2: the largest data block a source sends
};

// The most a page write takes at once.
constexpr uint16_t kPipeMaxWrite = 16384;
// The most elements a pipeline text names, and its longest text.
constexpr int kPipeMaxElements = 16;
constexpr size_t kPipeMaxText = 1024;

// One instance of a named element. It gets the messages of the module before it and sends what
// it makes to the module after it.
class PipeElementC {
 public:
  PipeElementC() = default;
  virtual ~PipeElementC() = default;
  PipeElementC(const PipeElementC&) = delete;
  PipeElementC& operator=(const PipeElementC&) = delete;

  // The default passes the message on.
  virtual QoxResult Message(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  // A source element's run: it sends everything it holds down its chain. Others refuse (-4501).
  virtual int32_t Run(void* pWork, uint32_t dwWorkSize);

  // Set by the pipeline: the link to the next module (its entry is null while there is none).
  void SetNextLink(const ModuleLink* pNext) { m_pNext = pNext; }

 protected:
  // To the next module; 0 when there is none.
  QoxResult Forward(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  QoxResult SendLong(uint16_t wTag, int32_t lValue);
  QoxResult SendRational(uint16_t wTag, int32_t lNumerator, int32_t lDenominator);
  QoxResult SendAscii(uint16_t wTag, const char* lpszText);
  // In blocks of at most dwBlock bytes (at most 65535); the first failing block ends it.
  QoxResult SendData(const uint8_t* pData, size_t dwCount, uint32_t dwBlock = kPipeMaxWrite);
  // The link to the next module (its entry is null while there is none).
  const ModuleLink& NextLink() const;

 private:
  const ModuleLink* m_pNext = nullptr;
};

// A named element: its name and the function that makes an instance for the argument written
// after the comma (null without one); null when it refuses the argument.
struct PipeElementEntry {
  const char* lpszName;
  std::unique_ptr<PipeElementC> (*pfnCreate)(const char* lpszArg);
};

// Elements a module adds, registered by the module that holds their code and taken away again
// when it goes (a table already registered is not added twice).
void PipeRegisterElements(std::span<const PipeElementEntry> table);
void PipeUnregisterElements(std::span<const PipeElementEntry> table);

struct PipePageC;
using PipePageH = PipePageC*;

// Nodes and pages alive (tests check that every one was closed).
size_t PipeLiveNodes();
size_t PipeLivePages();

}  // namespace plat

// The pipeline calls, by their names in the library. Statuses are 0 or a negative error number.
// Opens one element: by name (bIsEntry 0; "NAME" or "NAME,arg") or from a module entry
// (bIsEntry 1, the entry's handle is the node the pipeline gives it).
int32_t PipeElementOpen(int32_t lReserved, const void* pNameOrEntry, ModuleLink* pLink, int32_t bIsEntry);
// Closes one element (the link is cleared); what is linked behind it stays open.
int32_t PipeElementClose(ModuleLink* pLink);
int32_t PipeElementRun(ModuleLink* pLink, void* pWork, uint32_t dwWorkSize);
// The element receives lValue as lParam2 of its start message.
int32_t PipeElementSetParam(ModuleLink* pLink, int32_t lReserved, QoxParam lValue);
// A chain of the named elements of "NAME[,arg]|NAME[,arg]|...", linked in order; pLink: its head.
int32_t PipeOpen(int32_t lReserved, const char* lpszText, ModuleLink* pLink, int32_t lReserved2);
// Closes the element and every element of ours linked behind it (the link is cleared).
int32_t PipeChainClose(ModuleLink* pLink);
// A page for the coming window: the new-zone message goes down the chain from the head.
int32_t PipePageOpen(const ModuleLink* pHead, plat::PipePageH* phPage);
// The link that takes the window's tags.
ModuleLink PipePageLink(plat::PipePageH hPage);
// At most kPipeMaxWrite bytes.
int32_t PipePageWrite(plat::PipePageH hPage, const void* pData, uint16_t wCount, int32_t lReserved);
// The window ends: the end-of-zone message goes down the chain, and the page is gone.
int32_t PipePageClose(plat::PipePageH hPage);
