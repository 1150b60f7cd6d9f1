/*
 * Routes the driver's plain callback functions, which carry no object of the host, to the living
 * recorder through one atomic pointer. Each function adds a letter naming itself, and Record logs
 * the call and picks the answer under the recorder's own lock.
 */
#include "host/hostcb.h"

#include <atomic>

#include "core/qoxmsg.h"

namespace qoxhost {

namespace {

std::atomic<CallbackRecorderC*> g_current{nullptr};

int32_t QOXAPI PaintProcA(int32_t lCode, QoxParam lParam, QoxParam lUser) {
  return CallbackRecorderC::Record('A', lCode, lParam, lUser);
}
int32_t QOXAPI PaintProcB(int32_t lCode, QoxParam lParam, QoxParam lUser) {
  return CallbackRecorderC::Record('B', lCode, lParam, lUser);
}
int32_t QOXAPI YieldProc() { return CallbackRecorderC::Record('Y', 0, 0, 0); }

}  // namespace

CallbackRecorderC::CallbackRecorderC() { g_current.store(this); }
CallbackRecorderC::~CallbackRecorderC() { g_current.store(nullptr); }

SDKPaintProc CallbackRecorderC::PaintA() { return &PaintProcA; }
SDKPaintProc CallbackRecorderC::PaintB() { return &PaintProcB; }
SDKYieldProc CallbackRecorderC::Yield() { return &YieldProc; }

void CallbackRecorderC::AnswerAttach(int32_t lResult) {
  std::lock_guard g(m_lock);
  m_lAttach = lResult;
}

void CallbackRecorderC::AnswerYield(int32_t lResult) {
  std::lock_guard g(m_lock);
  m_lYield = lResult;
}

std::vector<CallbackRecorderC::CallC> CallbackRecorderC::Calls() const {
  std::lock_guard g(m_lock);
  return m_calls;
}

void CallbackRecorderC::Clear() {
  std::lock_guard g(m_lock);
  m_calls.clear();
}

int32_t CallbackRecorderC::Record(char cWhich, int32_t lCode, QoxParam lParam, QoxParam lUser) {
  CallbackRecorderC* self = g_current.load();
  // With no current recorder the call leaves no trace and is answered 0.
  if (self == nullptr) return 0;
  std::lock_guard g(self->m_lock);
  self->m_calls.push_back({cWhich, lCode, lParam, lUser});
  if (cWhich == 'Y') return self->m_lYield;
  // Paint codes other than an attach are recorded too but answered 0, whatever AnswerAttach set;
  // an attach gets that answer from both paint functions.
  return lCode == QOX_PAINT_ATTACH ? self->m_lAttach : 0;
}

}  // namespace qoxhost
