/*
 * Opens pipeline elements as nodes, links them into chains and routes messages into them. A node
 * hands out a link whose entry is NodeEntry and whose handle is the node itself; NodeEntry answers
 * the next-link messages and gives the rest to a module's entry or a named element. An element
 * reads its node's next link through a pointer, so relinking takes effect at its next send. The
 * table lock covers only the registered element tables; nodes and chains have no lock of their
 * own.
 */
#include "platform/pipeline.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/pipeelem.h"

namespace plat {

namespace {

constexpr uint32_t kNodeMagic = 0x50495045u;  // "PIPE"

constexpr PipeElementEntry kBuiltinElements[] = {
    {"QOXROT", CreateRotateElement},
    {"G42RUN", CreateG4ToRunsElement},
    {"RUN2RAS", CreateRunsToRasterElement},
};

std::mutex g_tableLock;
// Only the spans are stored, so a registered table must stay in memory until it is unregistered. A
// table is recognised by its address, not its contents.
std::vector<std::span<const PipeElementEntry>> g_tables;
std::atomic<size_t> g_liveNodes{0};

}  // namespace

// An opened element: the link handed out (its handle is the node), the link to the next module,
// and either a module entry or an instance of a named element.
struct PipeNodeC {
  uint32_t dwMagic = kNodeMagic;
  ModuleLink self{};
  // A named element keeps a pointer to this field, so the node must stay at one address while the
  // element lives.
  ModuleLink next{};
  QoxEntryProc pfnEntry = nullptr;
  std::unique_ptr<PipeElementC> pElement;
};

namespace {

PipeNodeC* NodeOf(const ModuleLink* pLink);

QoxResult QOXAPI NodeEntry(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  auto* node = static_cast<PipeNodeC*>(hRec);
  if (node == nullptr || node->dwMagic != kNodeMagic) return QOX_ERR_PARAM;
  switch (wMsg) {
    case kPipeSetNext:
      if (lParam1 != 0)
        node->next = *reinterpret_cast<const ModuleLink*>(lParam1);
      else
        node->next = ModuleLink{};
      return 0;
    case kPipeGetNext:
      if (lParam2 == 0) return QOX_ERR_PARAM;
      *reinterpret_cast<ModuleLink*>(lParam2) = node->next;
      return 0;
    default:
      break;
  }
  // One of the two is set on an opened node: PipeElementOpen stores an entry, OpenNamed an
  // element. A module's entry receives the node as its handle, not a record of its own.
  if (node->pfnEntry != nullptr) return node->pfnEntry(node, wMsg, lParam1, lParam2);
  return node->pElement->Message(wMsg, lParam1, lParam2);
}

PipeNodeC* NodeOf(const ModuleLink* pLink) {
  // The entry is compared before the handle is touched, because a foreign module's handle does not
  // point to a node.
  if (pLink == nullptr || pLink->pfnEntry != NodeEntry) return nullptr;
  auto* node = static_cast<PipeNodeC*>(pLink->hHandle);
  return node != nullptr && node->dwMagic == kNodeMagic ? node : nullptr;
}

PipeNodeC* NewNode() {
  auto* node = new (std::nothrow) PipeNodeC();
  if (node == nullptr) return nullptr;
  node->self = ModuleLink{NodeEntry, 0, node, 0};
  ++g_liveNodes;
  return node;
}

void DeleteNode(PipeNodeC* node) {
  // The module hears of its end while the node is still intact, so it can still ask for the next
  // link or send to it. A named element is destroyed before the node because it points into it.
  if (node->pfnEntry != nullptr) node->pfnEntry(node, kPipeEnd, 0, 0);
  node->pElement.reset();  // an element's own end
  node->dwMagic = 0;
  delete node;
  --g_liveNodes;
}

const PipeElementEntry* FindElement(const std::string& name) {
  // Built-in names win over registered ones, and among the tables the earliest registered wins.
  // Case is ignored.
  for (const PipeElementEntry& e : kBuiltinElements)
    if (strcasecmp(e.lpszName, name.c_str()) == 0) return &e;
  std::lock_guard g(g_tableLock);
  for (auto t : g_tables)
    for (const PipeElementEntry& e : t)
      if (strcasecmp(e.lpszName, name.c_str()) == 0) return &e;
  return nullptr;
}

// "NAME" or "NAME,arg": a new node of the named element.
int32_t OpenNamed(const std::string& spec, ModuleLink* pLink) {
  // Only the first comma splits: "NAME,1,2" gives the argument "1,2". "NAME" gives a null argument
  // and "NAME," an empty one, which a maker can tell apart.
  const size_t comma = spec.find(',');
  const std::string name = spec.substr(0, comma);
  const std::string arg = comma == std::string::npos ? std::string() : spec.substr(comma + 1);
  const PipeElementEntry* entry = FindElement(name);
  if (entry == nullptr) return QOX_ERR_PARAM;
  std::unique_ptr<PipeElementC> element;
  try {
    // The element is made before the node, so a refused argument leaves no node to undo.
    element = entry->pfnCreate(comma == std::string::npos ? nullptr : arg.c_str());
  } catch (const std::bad_alloc&) {
    return QOX_ERR_MEMORY;
  }
  if (!element) return QOX_ERR_PARAM;
  PipeNodeC* node = NewNode();
  if (node == nullptr) return QOX_ERR_MEMORY;
  node->pElement = std::move(element);
  node->pElement->SetNextLink(&node->next);
  *pLink = node->self;
  return 0;
}

}  // namespace

void PipeRegisterElements(std::span<const PipeElementEntry> table) {
  std::lock_guard g(g_tableLock);
  for (auto t : g_tables)
    if (t.data() == table.data()) return;
  g_tables.push_back(table);
}

void PipeUnregisterElements(std::span<const PipeElementEntry> table) {
  std::lock_guard g(g_tableLock);
  std::erase_if(g_tables, [&](std::span<const PipeElementEntry> t) { return t.data() == table.data(); });
}

size_t PipeLiveNodes() { return g_liveNodes.load(); }

}  // namespace plat

using plat::PipeNodeC;

int32_t PipeElementOpen(int32_t, const void* pNameOrEntry, ModuleLink* pLink, int32_t bIsEntry) {
  if (pLink == nullptr || pNameOrEntry == nullptr) return QOX_ERR_PARAM;
  *pLink = ModuleLink{};
  if (bIsEntry == 0) {
    const char* text = static_cast<const char*>(pNameOrEntry);
    // Looking one byte past the limit tells a text of exactly 1024 bytes, which is accepted, from
    // a longer one. A "|" is refused because this call opens a single element.
    const size_t n = strnlen(text, plat::kPipeMaxText + 1);
    if (n == 0 || n > plat::kPipeMaxText || std::memchr(text, '|', n) != nullptr) return QOX_ERR_PARAM;
    try {
      return plat::OpenNamed(std::string(text, n), pLink);
    } catch (const std::bad_alloc&) {
      return QOX_ERR_MEMORY;
    }
  }
  PipeNodeC* node = plat::NewNode();
  if (node == nullptr) return QOX_ERR_MEMORY;
  // Opening sends the module no message; its parameter comes separately through
  // PipeElementSetParam.
  node->pfnEntry = reinterpret_cast<QoxEntryProc>(const_cast<void*>(pNameOrEntry));
  *pLink = node->self;
  return 0;
}

// The node in front is not told. It still holds a copy of this link, so it must be given another
// before it sends anything more.
int32_t PipeElementClose(ModuleLink* pLink) {
  PipeNodeC* node = plat::NodeOf(pLink);
  if (node == nullptr) return QOX_ERR_PARAM;
  plat::DeleteNode(node);
  *pLink = ModuleLink{};
  return 0;
}

int32_t PipeElementRun(ModuleLink* pLink, void* pWork, uint32_t dwWorkSize) {
  PipeNodeC* node = plat::NodeOf(pLink);
  // Only a named element can run; a node made from a module entry is refused.
  if (node == nullptr || !node->pElement) return QOX_ERR_PARAM;
  try {
    return node->pElement->Run(pWork, dwWorkSize);
  } catch (const std::bad_alloc&) {
    return QOX_ERR_MEMORY;
  }
}

int32_t PipeElementSetParam(ModuleLink* pLink, int32_t, QoxParam lValue) {
  if (plat::NodeOf(pLink) == nullptr) return QOX_ERR_PARAM;
  return pLink->pfnEntry(pLink->hHandle, plat::kPipeStart, 0, lValue);
}

// Works in two passes: every element is opened first, then they are linked. A failure in the first
// pass closes what was opened, so the caller gets either a whole chain or an empty link.
int32_t PipeOpen(int32_t, const char* lpszText, ModuleLink* pLink, int32_t) {
  if (pLink == nullptr) return QOX_ERR_PARAM;
  *pLink = ModuleLink{};
  if (lpszText == nullptr) return QOX_ERR_PARAM;
  const size_t n = strnlen(lpszText, plat::kPipeMaxText + 1);
  if (n == 0 || n > plat::kPipeMaxText) return QOX_ERR_PARAM;
  std::vector<ModuleLink> links;
  auto closeAll = [&links] {
    // The nodes are not linked yet, so each has to be closed on its own.
    for (ModuleLink& l : links) PipeElementClose(&l);
  };
  try {
    const std::string text(lpszText, n);
    size_t start = 0;
    for (;;) {
      const size_t bar = text.find('|', start);
      // For "A,1|B" the bar is at 3: the first piece is "A,1", and the next search starts at 4 and
      // takes "B" to the end.
      const std::string spec = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      if (links.size() == plat::kPipeMaxElements) {
        closeAll();
        return QOX_ERR_PARAM;
      }
      ModuleLink link{};
      // An empty piece, as in "A||B" or "A|", fails the whole text.
      if (int32_t status = spec.empty() ? QOX_ERR_PARAM : plat::OpenNamed(spec, &link); status != 0) {
        closeAll();
        return status;
      }
      links.push_back(link);
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  } catch (const std::bad_alloc&) {
    closeAll();
    return QOX_ERR_MEMORY;
  }
  // Each node copies the link it is given, so the vector may go afterwards. The last node keeps
  // its empty next link, which ends the chain.
  for (size_t i = 0; i + 1 < links.size(); ++i)
    links[i].pfnEntry(links[i].hHandle, plat::kPipeSetNext, reinterpret_cast<QoxParam>(&links[i + 1]), 0);
  *pLink = links.front();
  return 0;
}

int32_t PipeChainClose(ModuleLink* pLink) {
  PipeNodeC* node = plat::NodeOf(pLink);
  if (node == nullptr) return QOX_ERR_PARAM;
  // Only our own nodes are closed; a foreign module behind them is its owner's. A chain that
  // loops back on itself ends at the node met again.
  std::vector<PipeNodeC*> nodes;
  // The chain is collected before anything is deleted, since each step reads the next link out of
  // a node. For A, B and back to A, the list ends as A, B.
  while (node != nullptr && std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
    nodes.push_back(node);
    node = plat::NodeOf(&node->next);
  }
  // Deletion runs from the head, so a module that sends something on during its end message still
  // finds the nodes behind it alive.
  for (PipeNodeC* n : nodes) plat::DeleteNode(n);
  *pLink = ModuleLink{};
  return 0;
}
