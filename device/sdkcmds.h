// The kit's own command objects: the INQUIRY of discovery and matching, and the 6-byte READ and
// SEND behind the device's Read and Write. The model's command set has classes of the same names
// (its INQUIRY, its 10-byte READ and SEND), so the kit's live in their own namespace.
#pragma once

#include "device/sdkcmd.h"

namespace sdk {

inline constexpr SDKCmdFieldDefC kInquiryCDB[] = {
    SDKByte("ucOpCode", 0x12), SDKByte("ucEVPD"), SDKByte("ucPageCode"), SDKBytes("reserved_508", 1),
    SDKByte("ucAllocationLength", 36), SDKBytes("reserved_510", 1),
};

class InquiryCDB : public SDKCmdT<kInquiryCDB> {
 public:
  InquiryCDB() : SDKCmdT("InquiryCDB") {}
  SDKCmdFieldC& ucOpCode() { return F<"ucOpCode">(); }
  SDKCmdFieldC& ucEVPD() { return F<"ucEVPD">(); }
  SDKCmdFieldC& ucPageCode() { return F<"ucPageCode">(); }
  SDKCmdFieldC& ucAllocationLength() { return F<"ucAllocationLength">(); }
};

inline constexpr SDKCmdFieldDefC kInquiryData[] = {
    SDKByte("ucDeviceType"),         SDKBytes("reserved_515", 1), SDKByte("ucVersion"),
    SDKByte("ucDataFormat"),         SDKByte("ucExtraLength"),    SDKBytes("reserved_519", 2),
    SDKByte("ucMisc"),               SDKBytes("szVendorId", 8),   SDKBytes("szProductId", 16),
    SDKBytes("szProductRevision", 4), SDKBytes("reserved_524", 75),
};

class InquiryData : public SDKCmdT<kInquiryData> {
 public:
  static constexpr uint32_t kSize = 111;
  InquiryData() : SDKCmdT("InquiryData") {}
  SDKCmdFieldC& ucDeviceType() { return F<"ucDeviceType">(); }
  SDKCmdFieldC& ucVersion() { return F<"ucVersion">(); }
  SDKCmdFieldC& ucDataFormat() { return F<"ucDataFormat">(); }
  SDKCmdFieldC& ucExtraLength() { return F<"ucExtraLength">(); }
  SDKCmdFieldC& ucMisc() { return F<"ucMisc">(); }
  uint8_t* szVendorId() { return F<"szVendorId">().Bytes(); }
  uint8_t* szProductId() { return F<"szProductId">().Bytes(); }
  uint8_t* szProductRevision() { return F<"szProductRevision">().Bytes(); }
};

inline constexpr SDKCmdFieldDefC kReadCDB[] = {
    SDKByte("OperationCode", 0x08), SDKBitfield(), SDKBit("LUN", 0xE0), SDK24("TransferLength"),
    SDKBytes("reserved_58", 1),
};

class ReadCDB : public SDKCmdT<kReadCDB> {
 public:
  ReadCDB() : SDKCmdT("ReadCDB") {}
  SDKCmdFieldC& OperationCode() { return F<"OperationCode">(); }
  SDKCmdFieldC& LUN() { return F<"LUN">(); }
  SDKCmdFieldC& TransferLength() { return F<"TransferLength">(); }
};

inline constexpr SDKCmdFieldDefC kSendCDB[] = {
    SDKByte("OperationCode", 0x0A), SDKBitfield(), SDKBit("LUN", 0xE0), SDK24("TransferLength"),
    SDKBytes("reserved_76", 1),
};

class SendCDB : public SDKCmdT<kSendCDB> {
 public:
  SendCDB() : SDKCmdT("SendCDB") {}
  SDKCmdFieldC& OperationCode() { return F<"OperationCode">(); }
  SDKCmdFieldC& LUN() { return F<"LUN">(); }
  SDKCmdFieldC& TransferLength() { return F<"TransferLength">(); }
};

}  // namespace sdk
