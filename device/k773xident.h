// The K773x identification commands: INQUIRY with its standard data and the vendor-unique page
// 0xF0, and the SEND / RECEIVE DIAGNOSTIC pair of the firmware exchange.
#pragma once

#include "device/sdkcmd.h"

namespace k773x {

inline constexpr SDKCmdFieldDefC kInquiryCDB[] = {
    SDKByte("OperationCode", 0x12), SDKBitfield(), SDKBit("EVPD", 0x01), SDKBit("Lun", 0xE0),
    SDKByte("PageCode"),            SDKBytes("reserved_106", 1),
    SDKByte("AllocationLength", 36), SDKBytes("reserved_108", 1),
};
static_assert(SDKCmdSize(kInquiryCDB) == 6);

class InquiryCDB : public SDKCmdT<kInquiryCDB> {
 public:
  InquiryCDB() : SDKCmdT("InquiryCDB") {}
  SDKCmdFieldC& EVPD() { return F<"EVPD">(); }
  SDKCmdFieldC& PageCode() { return F<"PageCode">(); }
  SDKCmdFieldC& AllocationLength() { return F<"AllocationLength">(); }
};

inline constexpr SDKCmdFieldDefC kInquiryStandardData[] = {
    SDKBitfield(),
    SDKBit("PeripheralDeviceType", 0x1F),
    SDKBit("PeripheralQualifier", 0xE0),
    SDKBitfield(),
    SDKBit("RMB", 0x80),
    SDKBitfield(),
    SDKBit("ANSIVersion", 0x07),
    SDKBit("ECMAVersion", 0x38),
    SDKBit("ISOVersion", 0xC0),
    SDKBitfield(),
    SDKBit("ResponseDataFormat", 0x0F),
    SDKBit("TrmIOP", 0x40),
    SDKBit("AENC", 0x80),
    SDKByte("AdditionalSenseLength"),
    SDKBytes("reserved_130", 2),
    SDKBitfield(),
    SDKBit("SftRe", 0x01),
    SDKBit("CmdQu", 0x02),
    SDKBit("Linked", 0x08),
    SDKBit("Sync", 0x10),
    SDKBit("Wbus16", 0x20),
    SDKBit("Wbus32", 0x40),
    SDKBit("RelAdr", 0x80),
    SDKBytes("Vendor", 8),
    SDKBytes("Product", 16),
    SDKBytes("Revision", 4),
    SDKBytes("reserved_143", 6),
    SDKWord("RasterSkew"),
    SDKBytes("reserved_145", 1),
    SDKBitfield(),
    SDKBit("BG_CanSwitchFlatbed", 0x02),
    SDKBit("BG_CanSwitchADFFront", 0x04),
    SDKBit("BG_CanSwitchADFBack", 0x08),
    SDKBit("CanDeskew", 0x10),
    SDKBit("HasMonoCompression", 0x20),
    SDKBit("InEmulationMode", 0x40),
    SDKBit("HasLCH", 0x80),
};
static_assert(SDKCmdSize(kInquiryStandardData) == 46);

class InquiryStandardData : public SDKCmdT<kInquiryStandardData> {
 public:
  static constexpr size_t kProductSize = 16;
  InquiryStandardData() : SDKCmdT("InquiryStandardData") {}
  uint8_t* Product() { return F<"Product">().Bytes(); }
  SDKCmdFieldC& CanDeskew() { return F<"CanDeskew">(); }
};

inline constexpr SDKCmdFieldDefC kVendorUniqueData[] = {
    SDKByte("DeviceType"),
    SDKByte("PageNumber"),
    SDKByte("JVersion"),
    SDKBytes("reserved_285", 1),
    SDKByte("PageLength"),
    SDKWord("BasicXRes"),
    SDKWord("BasicYRes"),
    SDKByte("ResSteps"),
    SDKWord("MaxXRes"),
    SDKWord("MaxYRes"),
    SDKWord("MinXRes"),
    SDKWord("MinYRes"),
    SDKWord("StandardRes"),
    SDKDword("WindowWidth"),
    SDKDword("WindowLength"),
    SDKByte("Function"),
    SDKBytes("reserved_298", 3),
    SDKBitfield(),
    SDKBit("OperatorPanel", 0x02),
    SDKBit("Barcode", 0x04),
    SDKBit("Endorser", 0x08),
    SDKBit("Duplex", 0x10),
    SDKBit("Transparency", 0x20),
    SDKBit("Flatbed", 0x40),
    SDKBit("ADF", 0x80),
    SDKByte("PhysicalFunction2"),
    SDKDword("BufferingCapability", 67108864),
    SDKDword("StandardCommands"),
    SDKBytes("VendorSpecificCommands", 8),
    SDKBytes("VendorUniqueCommands", 32),
    SDKBytes("ImageControlFunction", 6),
    SDKWord("ImageProcessingFunction"),
    SDKBitfield(),
    SDKBit("HasJPeg", 0x0E),
    SDKByte("CompressionFunction2"),
    SDKBitfield(),
    SDKBit("MaxImprinterID", 0x0F),
    SDKBit("ImprinterElec", 0x20),
    SDKBit("ImprinterStamp", 0x40),
    SDKBit("ImprinterMecha", 0x80),
    SDKBitfield(),
    SDKBit("ImprinterStyle", 0x03),
    SDKDword("BarcodeFunction"),
    SDKBytes("reserved_329", 2),
};
static_assert(SDKCmdSize(kVendorUniqueData) == 100);

class VendorUniqueData : public SDKCmdT<kVendorUniqueData> {
 public:
  static constexpr uint8_t kPageCode = 0xF0;
  VendorUniqueData() : SDKCmdT("VendorUniqueData") {}
  SDKCmdFieldC& Duplex() { return F<"Duplex">(); }
  SDKCmdFieldC& BufferingCapability() { return F<"BufferingCapability">(); }
  SDKCmdFieldC& MaxImprinterID() { return F<"MaxImprinterID">(); }
  SDKCmdFieldC& ImprinterStyle() { return F<"ImprinterStyle">(); }
  SDKCmdFieldC& MinXRes() { return F<"MinXRes">(); }
  SDKCmdFieldC& MaxXRes() { return F<"MaxXRes">(); }
  SDKCmdFieldC& MinYRes() { return F<"MinYRes">(); }
  SDKCmdFieldC& MaxYRes() { return F<"MaxYRes">(); }
};

inline constexpr SDKCmdFieldDefC kSendDiagCDB[] = {
    SDKByte("OperationCode", 0x1D), SDKBitfield(),       SDKBit("LUN", 0xE0),
    SDK24("ParamLength", 16),       SDKByte("Control"),
};
static_assert(SDKCmdSize(kSendDiagCDB) == 6);

class SendDiagCDB : public SDKCmdT<kSendDiagCDB> {
 public:
  SendDiagCDB() : SDKCmdT("SendDiagCDB") {}
  SDKCmdFieldC& ParamLength() { return F<"ParamLength">(); }
};

inline constexpr SDKCmdFieldDefC kGetFWCDB[] = {
    SDKByte("OperationCode", 0x1C), SDKBitfield(),        SDKBit("LUN", 0xE0), SDKBytes("reserved_414", 1),
    SDKWord("ParamLength", 16),     SDKByte("Control"),
};
static_assert(SDKCmdSize(kGetFWCDB) == 6);

class GetFWCDB : public SDKCmdT<kGetFWCDB> {
 public:
  GetFWCDB() : SDKCmdT("GetFWCDB") {}
  SDKCmdFieldC& ParamLength() { return F<"ParamLength">(); }
};

}  // namespace k773x
