// The module's exports that the kit finds by name: the dialog procedure, the dialog callbacks and
// the push functions. Each row is the name as the kit spells it; a decorated name ("_NAME@8", a
// function of two arguments in the callee-cleans convention) is exported as "_NAME", since the
// GNU linker reads "@" as a symbol version.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "platform/qoxdefs.h"

class SDKDriverBaseC;

struct SDKExportC {
  uint16_t wOrdinal;
  const char* lpszName;
};

// clang-format off
inline constexpr SDKExportC kSDKExports[] = {
    {2, "SDKDefaultFunc"},                 {3, "SDKDialogFunc"},
    {4, "ABOUTDIALOG_start"},              {5, "ENDORSERDIALOG_exit"},
    {6, "MyDefaultFunc"},                  {7, "_AREADIALOG_exit@8"},
    {8, "_AREADIALOG_exitcancel@8"},       {9, "_COLORSETTINGS_exit@8"},
    {10, "_COLORSETTINGS_exitcancel@8"},   {11, "_DROPOUT_exit@8"},
    {12, "_DROPOUT_exitcancel@8"},         {13, "_DownloadQTable@8"},
    {14, "_ENDORSERDIALOG_exitcancel@8"},  {15, "_IPSETTINGS_exit@8"},
    {16, "_IPSETTINGS_exitcancel@8"},      {17, "_PAPERFEEDSETTINGS_exit@8"},
    {18, "_PAPERFEEDSETTINGS_exitcancel@8"}, {19, "_SDKDitherAReadFunc@8"},
    {20, "_SDKDitherBReadFunc@8"},         {21, "_SDKGammaBlueReadFunc@8"},
    {22, "_SDKGammaGreenReadFunc@8"},      {23, "_SDKGammaMonoReadFunc@8"},
    {24, "_SDKGammaRedReadFunc@8"},
};
// clang-format on

// The symbol an export row is exported under: its name without a trailing "@8".
std::string SDKExportSymbol(const SDKExportC& row);

// The address of the module's export of that spelling (a row's name), null when the table has no
// such row or the module does not carry it.
void* SDKFindExport(std::string_view name);
// A function the kit calls by name: the plain spelling, else the decorated one ("_" + name + "@8").
void* SDKFindNamedExport(std::string_view name);

// Dialog callbacks and push functions: (driver, dialog or control window, or 0) -> signed result.
using SDKExportProc = int32_t(QOXAPI*)(SDKDriverBaseC* pDriver, QoxParam lParam);
// The callback of a dialog: name + suffix ("_start", "_exit", "_exitcancel"), as SDKFindNamedExport.
SDKExportProc SDKFindDialogCallback(const char* lpszDialog, const char* lpszSuffix);

// Declares one export of the table: the function fn, exported as symbol.
#define SDK_EXPORT(fn, symbol)                                                                   \
  extern "C" __attribute__((visibility("default"))) int32_t QOXAPI fn(SDKDriverBaseC* pDriver, \
                                                                      QoxParam lParam) __asm__(symbol)

// Runs the body of an export: a failure comes back as its error number, never as an exception.
template <class Fn>
int32_t SDKExportGuard(Fn fn) noexcept {
  try {
    return fn();
  } catch (const SDKErrorC& e) {
    return e.Error();
  } catch (const std::bad_alloc&) {
    return QOX_ERR_MEMORY;
  } catch (...) {
    return QOX_ERR_SOFTWARE;
  }
}

// The result of a callback the kit called: -4526 and non-negative results come back; another
// negative result (a failure its guard caught) is raised again in the caller.
int32_t SDKCallbackResult(int32_t lResult);
