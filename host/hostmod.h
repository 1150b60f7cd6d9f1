// A host's view of a driver module: loading it, sending it messages, and the modules and
// callbacks a host offers it (the opener's link, a next module of its own, paint and yield).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/qoxabi.h"
#include "core/qoxhooks.h"
#include "platform/qoxdefs.h"

namespace qoxhost {

// A driver module loaded by path. It stays mapped until the process ends, so that what the
// module keeps (its log, its blocks) stays reachable.
class ModuleC {
 public:
  // Loads the module; throws std::runtime_error with the loader's text when it cannot.
  explicit ModuleC(const std::string& path);
  ~ModuleC();
  ModuleC(const ModuleC&) = delete;
  ModuleC& operator=(const ModuleC&) = delete;

  QoxResult Send(void* hRec, uint16_t wMsg, QoxParam lParam1 = 0, QoxParam lParam2 = 0) const;
  QoxEntryProc Entry() const { return m_pfnEntry; }
  // The module's test controls, or null when it has none.
  const QoxTestHooksC* Hooks() const { return m_pHooks; }
  const std::string& Path() const { return m_path; }

  // The path of a file of the build folder that $QOX_BUILD_DIR names (else the current folder).
  static std::string BuildPath(const std::string& name);

 private:
  std::string m_path;
  void* m_hLib = nullptr;
  QoxEntryProc m_pfnEntry = nullptr;
  const QoxTestHooksC* m_pHooks = nullptr;
};

// Puts a service object of the host into a loaded module (through one of its test controls) for
// the life of the scope, and the module's previous one back afterwards.
template <class T>
class InjectC {
 public:
  InjectC(T* (*pfnSet)(T*), T* pService) : m_pfnSet(pfnSet), m_pPrevious(pfnSet(pService)) {}
  ~InjectC() { m_pfnSet(m_pPrevious); }
  InjectC(const InjectC&) = delete;
  InjectC& operator=(const InjectC&) = delete;

 private:
  T* (*m_pfnSet)(T*);
  T* m_pPrevious;
};

// One message a host-side module received.
struct ReceivedC {
  void* hHandle;
  uint16_t wMsg;
  QoxParam lParam1;
  QoxParam lParam2;
};

// Records the messages it receives and answers as told: a set answer per message number,
// else the default answer (0 unless set).
class RecorderC {
 public:
  void Answer(uint16_t wMsg, QoxResult lResult);
  void AnswerOthers(QoxResult lResult);
  std::vector<ReceivedC> Received() const;
  std::vector<uint16_t> Messages() const;
  void Clear();
  // Off: the messages are answered but not kept (a host that runs for many pages).
  void SetKeepsMessages(bool b);

 protected:
  QoxResult Receive(void* hHandle, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);

 private:
  mutable std::mutex m_lock;
  std::vector<ReceivedC> m_received;
  std::map<uint16_t, QoxResult> m_answers;
  QoxResult m_lOthers = 0;
  bool m_bKeeps = true;
};

// A module of the host's own, set as a driver's next module. On a new stack, page or zone it
// fills the link slot it is handed with its own link, as a module of the chain does.
class ChainModuleC : public RecorderC {
 public:
  ModuleLink Link();
  void SetFillsSlots(bool b) { m_bFillsSlots = b; }

 private:
  static QoxResult QOXAPI Entry(void* hHandle, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  bool m_bFillsSlots = true;
};

// One driver opened on a module. It records what the driver sends up through the link it was
// opened with; with loop-back on, the start messages go back into the module, as the platform
// does with them.
class DriverC : public RecorderC {
 public:
  explicit DriverC(const ModuleC& module);
  ~DriverC();  // closes the driver when still open
  DriverC(const DriverC&) = delete;
  DriverC& operator=(const DriverC&) = delete;

  // Sends the open message with this host's link; the record is known afterwards.
  QoxResult Open(QoxParam lParam1 = 0);
  QoxResult Close();
  QoxResult Send(uint16_t wMsg, QoxParam lParam1 = 0, QoxParam lParam2 = 0);

  void* Record() const { return m_hRec; }
  DriverHandleRec* Rec() const { return static_cast<DriverHandleRec*>(m_hRec); }
  // The open block as the module left it.
  const ModuleLink& OpenBlock() const { return m_open; }
  void SetLoopBack(bool b) { m_bLoopBack = b; }

  // Helpers for the chain messages.
  QoxResult SetNext(const ModuleLink* pLink);
  QoxResult GetNext(ModuleLink* pLink);
  // The error text the driver gives for a code (message 544).
  std::string ErrorString(int32_t lCode, QoxResult* pResult = nullptr);

 private:
  static QoxResult QOXAPI UpEntry(void* hHandle, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  static DriverC* Find(void* hRec);

  const ModuleC& m_module;
  ModuleLink m_open{};
  void* m_hRec = nullptr;
  bool m_bLoopBack = false;
};

}  // namespace qoxhost
