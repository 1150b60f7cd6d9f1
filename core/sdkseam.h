// The module's test seams that reach into a driver: changed rows of the model's property table
// for the drivers opened afterwards, a model code the start takes once it has identified the
// model, and model options forced on or off after the model's own identification. Tests set them
// in-process or through QoxTestHooks; nothing else does.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/sdkdefv.h"

// Changes the entry of a key (bit 31 set: a text property, lpszText is copied) in every section of
// the table, or adds it to each section that lacks it.
void SDKSetModelProperty(int32_t lKey, int32_t lValue, const char* lpszText);
void SDKResetModelProperties();
// The changes applied to a copy of a model's table (ended by its end entry). With a forced model
// code that the table has no section for, the copy first gains one holding the first section's
// rows (for model code -1: rows before the first section start), so that the forced model reads
// the family's properties and the changed rows.
void SDKApplyModelProperties(std::vector<SDKDefEntryC>& table);

// Takes effect for drivers opened afterwards (their copy of the property table) and at their start.
void SDKForceModelCode(bool bOn, int32_t lCode);
std::optional<int32_t> SDKForcedModelCode();

struct SDKForcedOptionsC {
  uint32_t dwSet = 0;
  uint32_t dwClear = 0;
};
void SDKForceOptions(uint32_t dwSet, uint32_t dwClear);
SDKForcedOptionsC SDKForcedOptions();
