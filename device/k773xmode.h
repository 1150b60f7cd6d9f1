// The K773x vendor mode pages, each behind its 4-byte mode parameter header and sent with the
// MODE SELECT(6) block of device/k773xunit.h.
#pragma once

#include <array>

#include "device/sdkcmd.h"

namespace k773x {

// Page 0x3C: page-length detection (ALD), width detection (AWD), deskew (DSK), overscan (OVS).
inline constexpr SDKCmdFieldDefC kModeSelectPageLengthPage[] = {
    SDKBytes("reserved", 4),   SDKBitfield(),           SDKBit("PageCode", 0x3F, 0x3C), SDKBit("PS", 0x80),
    SDKByte("ParameterLength", 6), SDKBitfield(),       SDKBit("W_WFILL", 0x40),        SDKBit("AWD", 0x80),
    SDKBitfield(),             SDKBit("L_WFILL", 0x40), SDKBit("ALD", 0x80),            SDKBitfield(),
    SDKBit("DSK", 0x80),       SDKBitfield(),           SDKBit("OVS", 0xC0),            SDKBytes("reserved", 2),
};
static_assert(SDKCmdSize(kModeSelectPageLengthPage) == 12);

class ModeSelectPageLengthPage : public SDKCmdT<kModeSelectPageLengthPage> {
 public:
  ModeSelectPageLengthPage() : SDKCmdT("ModeSelectPageLengthPage") {}
  SDKCmdFieldC& AWD() { return F<"AWD">(); }
  SDKCmdFieldC& ALD() { return F<"ALD">(); }
  SDKCmdFieldC& DSK() { return F<"DSK">(); }
  SDKCmdFieldC& OVS() { return F<"OVS">(); }
};

// The pages whose parameters are one byte: the header, the code, length 6, the byte, reserved.
constexpr std::array<SDKCmdFieldDefC, 6> OneBytePage(uint32_t code, const char* lengthName, const char* field,
                                                     uint32_t def) {
  return {{SDKBytes("reserved", 4), SDKBitfield(), SDKBit("PageCode", 0x3F, code), SDKByte(lengthName, 6),
           SDKByte(field, def), SDKBytes("reserved", 5)}};
}
inline constexpr auto kModeSelectSleepTimer = OneBytePage(0x34, "ParameterLength", "SleepTimer", 0);
inline constexpr auto kModeSelectADFDuplexMethod = OneBytePage(0x35, "ParameterLength", "DuplexXferMethod", 1);
inline constexpr auto kModeSelectBacking = OneBytePage(0x37, "ParameterLength", "BackingReplacementMode", 0);
inline constexpr auto kModeSelectDFDetect = OneBytePage(0x38, "ParameterLength", "DFDetectionMode", 0);
inline constexpr auto kModeSelectLampTimer = OneBytePage(0x3D, "ParameterLength", "LampTimer", 0);
inline constexpr auto kModeSelectSpecialPageDetect = OneBytePage(0x3E, "ParamLength", "DetectionMode", 0);
static_assert(SDKCmdSize(kModeSelectSleepTimer) == 12 && SDKCmdSize(kModeSelectSpecialPageDetect) == 12);

class ModeSelectSleepTimer : public SDKCmdT<kModeSelectSleepTimer> {
 public:
  ModeSelectSleepTimer() : SDKCmdT("ModeSelectSleepTimer") {}
  SDKCmdFieldC& SleepTimer() { return F<"SleepTimer">(); }
};

class ModeSelectADFDuplexMethod : public SDKCmdT<kModeSelectADFDuplexMethod> {
 public:
  ModeSelectADFDuplexMethod() : SDKCmdT("ModeSelectADFDuplexMethod") {}
  SDKCmdFieldC& DuplexXferMethod() { return F<"DuplexXferMethod">(); }
};

class ModeSelectBacking : public SDKCmdT<kModeSelectBacking> {
 public:
  ModeSelectBacking() : SDKCmdT("ModeSelectBacking") {}
  SDKCmdFieldC& BackingReplacementMode() { return F<"BackingReplacementMode">(); }
};

class ModeSelectDFDetect : public SDKCmdT<kModeSelectDFDetect> {
 public:
  ModeSelectDFDetect() : SDKCmdT("ModeSelectDFDetect") {}
  SDKCmdFieldC& DFDetectionMode() { return F<"DFDetectionMode">(); }
};

class ModeSelectLampTimer : public SDKCmdT<kModeSelectLampTimer> {
 public:
  ModeSelectLampTimer() : SDKCmdT("ModeSelectLampTimer") {}
  SDKCmdFieldC& LampTimer() { return F<"LampTimer">(); }
};

class ModeSelectSpecialPageDetect : public SDKCmdT<kModeSelectSpecialPageDetect> {
 public:
  ModeSelectSpecialPageDetect() : SDKCmdT("ModeSelectSpecialPageDetect") {}
  SDKCmdFieldC& DetectionMode() { return F<"DetectionMode">(); }
};

// Page 0x39: the dropout colour of each side; model code -1 sends all 14 bytes (parameter length
// 8), the K7739D the first 12.
inline constexpr SDKCmdFieldDefC kModeSelectDropoutColor[] = {
    SDKBytes("reserved", 4),   SDKBitfield(),          SDKBit("PageCode", 0x3F, 0x39), SDKByte("ParameterLength", 6),
    SDKBitfield(),             SDKBit("FrontValue", 0x07), SDKBit("Front", 0x08, 1),   SDKBit("BackValue", 0x70),
    SDKBit("Back", 0x80, 1),   SDKBytes("reserved", 1), SDKByte("FrontRed"),           SDKByte("FrontGreen"),
    SDKByte("FrontBlue"),      SDKByte("BackRed"),     SDKByte("BackGreen"),           SDKByte("BackBlue"),
};
static_assert(SDKCmdSize(kModeSelectDropoutColor) == 14);

class ModeSelectDropoutColor : public SDKCmdT<kModeSelectDropoutColor> {
 public:
  static constexpr uint32_t kShortSize = 12;
  ModeSelectDropoutColor() : SDKCmdT("ModeSelectDropoutColor") {}
  SDKCmdFieldC& ParameterLength() { return F<"ParameterLength">(); }
  SDKCmdFieldC& FrontValue() { return F<"FrontValue">(); }
  SDKCmdFieldC& Front() { return F<"Front">(); }
  SDKCmdFieldC& BackValue() { return F<"BackValue">(); }
  SDKCmdFieldC& Back() { return F<"Back">(); }
  SDKCmdFieldC& FrontRed() { return F<"FrontRed">(); }
  SDKCmdFieldC& FrontGreen() { return F<"FrontGreen">(); }
  SDKCmdFieldC& FrontBlue() { return F<"FrontBlue">(); }
  SDKCmdFieldC& BackRed() { return F<"BackRed">(); }
  SDKCmdFieldC& BackGreen() { return F<"BackGreen">(); }
  SDKCmdFieldC& BackBlue() { return F<"BackBlue">(); }
};

// Page 0x3B: automatic blank-page deletion and its white and black thresholds.
inline constexpr SDKCmdFieldDefC kModeSelectPageStatistics[] = {
    SDKBytes("reserved", 4),      SDKBitfield(),            SDKBit("PageCode", 0x3F, 0x3B),
    SDKByte("ParameterLength", 6), SDKBitfield(),           SDKBit("Priority", 0x08),
    SDKBit("Force", 0x10),        SDKBit("AtDel", 0x20),    SDKBit("Defer", 0x40),
    SDKBit("Stat", 0x80),         SDKBytes("reserved", 1),  SDKWord("WhiteBlankThreshold"),
    SDKWord("BlackBlankThreshold"),
};
static_assert(SDKCmdSize(kModeSelectPageStatistics) == 12);

class ModeSelectPageStatistics : public SDKCmdT<kModeSelectPageStatistics> {
 public:
  ModeSelectPageStatistics() : SDKCmdT("ModeSelectPageStatistics") {}
  SDKCmdFieldC& AtDel() { return F<"AtDel">(); }
  SDKCmdFieldC& WhiteBlankThreshold() { return F<"WhiteBlankThreshold">(); }
  SDKCmdFieldC& BlackBlankThreshold() { return F<"BlackBlankThreshold">(); }
};

}  // namespace k773x
