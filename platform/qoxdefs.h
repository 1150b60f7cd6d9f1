// Basic types, calling convention and error numbers shared by every layer of the module.
#pragma once

#include <cstdint>
#include <exception>

// Entry points, module links and host callbacks use the callee-cleans convention on 32-bit x86.
#if defined(__i386__)
#define QOXAPI __attribute__((stdcall))
#else
#define QOXAPI
#endif

// Message parameters are pointer-sized; results are 32-bit.
using QoxParam = intptr_t;
using QoxResult = int32_t;

// The shape of QoxMain and of every module entry in the chain.
using QoxEntryProc = QoxResult(QOXAPI*)(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);

// The link between modules: the entry to call, a reserved word, the handle passed to that entry
// and another reserved word. 16 bytes on 32-bit x86, four pointer-sized words on x86-64.
struct ModuleLink {
  QoxEntryProc pfnEntry;
  QoxParam lReserved1;
  void* hHandle;
  QoxParam lReserved2;
};

#if defined(__i386__)
static_assert(sizeof(ModuleLink) == 16);
#else
static_assert(sizeof(ModuleLink) == 4 * sizeof(void*));
#endif

// Error numbers.
enum : int32_t {
  QOX_ERR_NOPAGE = -4401,
  QOX_ERR_SOFTWARE = -4433,
  QOX_ERR_BATCHSEP = -4464,
  QOX_ERR_MEMORY = -4500,
  QOX_ERR_PARAM = -4501,
  QOX_ERR_NOTAG = -4502,
  QOX_ERR_FILE_OPEN = -4515,
  QOX_ERR_ENDZONE = -4522,
  QOX_ERR_CANCEL = -4526,
  QOX_ERR_NOTCONFIGURED = -4536,
  QOX_ERR_NOTALLOWED = -4587,
};

// A failure raised inside the driver: the negative error number it carries.
class SDKErrorC : public std::exception {
 public:
  explicit SDKErrorC(int32_t lError) noexcept : m_lError(lError) {}
  int32_t Error() const noexcept { return m_lError; }
  const char* what() const noexcept override { return "driver error"; }

 private:
  int32_t m_lError;
};

[[noreturn]] inline void SDKRaise(int32_t lError) { throw SDKErrorC(lError); }
