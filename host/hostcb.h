// The callbacks a host hands a driver: the paint callback (two distinct functions, so that a
// host can replace one by another) and the yield callback. One recorder is current at a time.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/qoxabi.h"

namespace qoxhost {

class CallbackRecorderC {
 public:
  struct CallC {
    char cWhich;  // 'A' or 'B' for the paint callbacks, 'Y' for yield
    int32_t lCode;
    QoxParam lParam;
    QoxParam lUser;
  };

  CallbackRecorderC();   // becomes the current recorder
  ~CallbackRecorderC();  // no recorder afterwards
  CallbackRecorderC(const CallbackRecorderC&) = delete;
  CallbackRecorderC& operator=(const CallbackRecorderC&) = delete;

  static SDKPaintProc PaintA();
  static SDKPaintProc PaintB();
  static SDKYieldProc Yield();

  // What the paint callbacks answer to an attach, and what yield answers.
  void AnswerAttach(int32_t lResult);
  void AnswerYield(int32_t lResult);
  std::vector<CallC> Calls() const;
  void Clear();

  // Called by the callback functions: records the call with the current recorder.
  static int32_t Record(char cWhich, int32_t lCode, QoxParam lParam, QoxParam lUser);

 private:

  mutable std::mutex m_lock;
  std::vector<CallC> m_calls;
  int32_t m_lAttach = 0;
  int32_t m_lYield = 0;
};

}  // namespace qoxhost
