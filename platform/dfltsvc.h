// The platform's default-services library: the calls the module imports from it, with in-process
// defaults that a test can replace.
#pragma once

#include <cstdint>

#include "qoxdefs.h"

namespace plat {

class DefaultServices {
 public:
  virtual ~DefaultServices() = default;
  // The default message handler (same shape as a module entry); answers 0.
  virtual QoxResult DefaultProc(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  // Writes the text of an error code (a bare number or a shifted one with its context, or
  // 0xFF800000 | context for the context's own text) into buf, cut to size - 1 characters.
  // Answers 0 or more when it knows a text, negative otherwise.
  virtual int32_t GetErrorText(int32_t lReserved, void* hInstance, int32_t lCode, char* buf, int32_t size);
  // A zero-filled block of size bytes that the module hands to another module (flag 1: shared
  // with it); null when it cannot be had. Freed with MemFreeEx.
  virtual void* MemAllocEx(uint32_t dwSize, uint32_t dwFlags);
  virtual void MemFreeEx(void* pBlock);
  // Writes the complement of wCount bytes of pSource to pDest (the two may be the same block).
  virtual void InvertBytes(const void* pSource, void* pDest, uint16_t wCount);
  // The platform's profile value of a key of a section (kept in "setscan.ini") into buf, cut to
  // size - 1 characters; answers its length. A missing key leaves buf as the caller preset it
  // and answers -1.
  virtual int32_t ProfileRead(const char* lpszSection, const char* lpszKey, char* buf, int32_t size);
};

// Replaces the service (null puts the built-in one back); answers the previous one.
DefaultServices* SetDefaultServices(DefaultServices* s);
DefaultServices& CurrentDefaultServices();

}  // namespace plat

// The imported calls, by their names in the library.
QoxResult DfltDefaultProc(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
int32_t DfltGetErrorText(int32_t lReserved, void* hInstance, int32_t lCode, char* buf, int32_t size);
void* DfltMemAllocEx(uint32_t dwSize, uint32_t dwFlags);
void DfltMemFreeEx(void* pBlock);
void DfltInvertBytes(const void* pSource, void* pDest, uint16_t wCount);
int32_t DfltProfileRead(const char* lpszSection, const char* lpszKey, char* buf, int32_t size);
