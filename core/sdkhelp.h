// Small helpers used throughout the kit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The driver's settings section: the module's file name without folder and extension.
// Raises the software error when the module's name cannot be had.
std::string GetIniSection();
// The models the module knows: string resources from 150 upward, the first missing one ending the
// list; a module without string 150 names one model, string 131, under code 150.
constexpr uint32_t SDK_FIRST_MODEL = 150;
// The model name of a model code; false past the last model.
bool SDKModelName(uint32_t lModelCode, std::string& name);
// A rotating text buffer of 132 bytes; a text stays valid until four more calls on this thread.
char* GetTempString();
constexpr size_t SDK_TEMP_STRING_SIZE = 132;
// Copies source into a destination of size bytes, cut and terminated; size 0 writes nothing.
char* SafeStrCopy(char* lpszDest, const char* lpszSource, size_t size);
