// The emulated K7739D: answers the driver's commands as the scanner does. Each opcode has one
// handler in the command table; an opcode the table lacks answers 5/20/00.
//
//   0x12 INQUIRY          standard data (96 bytes), the vendor page 0xF0 (100 bytes), page 0x00;
//                         another page 5/24/00
//   0x00 TEST UNIT READY  2/04/01 while "NotReady" answers remain
//   0x16 / 0x17           RESERVE / RELEASE UNIT
//   0x1D / 0x1C           SEND / RECEIVE DIAGNOSTIC: "GET,FW_ID,START " then the firmware text
//                         ("Firmware", blank-padded to 16); "FIRST READ DATE " and its date, then
//                         the status byte; RECEIVE without a request 5/2C/00
//   0x15 MODE SELECT(6)   pages 0x34-0x3E with parameter length 6 (0x39 also 8), stored by code
//                         (0x3A: read mode 3 reads one sheet ahead, clear mode 3 drops it);
//                         an unknown page, one of "RefusePages", or 0x3C while "PageLengthPage" is
//                         0: 5/26/00; a list length that is not the page's 5/24/00
//                         (k773xpages.cpp: each page's defined bits and values; a page breaking
//                         them 5/26/00)
//   0xC2 HARDWARE STATUS  byte 3 bit 7 (HE) while the hopper is empty, byte 7 "HardwareError"; the
//                         short (8) or long (10) form by the allocation length
//   0x24 SET WINDOW       72 or 136 bytes (k773xwindow.cpp): a header and the front window 0, then
//                         the back window 0x80; each window is checked and stored
//   0x1B SCAN             the stored windows it names (k773xwindow.cpp); marks the loaded sheet
//   0x31 OBJECT POSITION  the paper model (k773xpaper.cpp): load takes the sheet read ahead or
//                         the next of the hopper, discharge ejects the loaded one
//   0x28 READ(10)         data type 0x81: the loaded sheet's separator and paper-size bytes;
//                         0x00 the image of the side the qualifier names (0x0000 front, 0x0080
//                         back), a cursor each, compressed as the window asks (emucompress.h);
//                         0x80 the sheet's size in pixels (k773ximage.cpp)
//   0x2A SEND(10)         data types 2, 3, 0x83 and 0x88 (k773xsend.cpp), checked and stored;
//                         0x90 the endorser text (k773xendo.cpp)
//   0xC1 ENDORSER         the endorser's counter start and print switch (k773xendo.cpp)
//
// The sheets are numbered from 1 as they are loaded; a sheet's image is the test page of
// emulator/emupage.h, or the image file its flags name (emulator/emufile.h), with the codes of
// emulator/emucodes.h drawn on its sides. With "CoverOpen"
// TEST UNIT READY and OBJECT POSITION answer 2/80/01.
//
// A reset (power-on, bus reset, the "Reset" fault) drops the reservation, the diagnostics request,
// the stored pages, windows and tables; the paper stays where it is. With "UnitAttention" the
// next command but INQUIRY answers 6/29/00. Settings are read from section "Emulator"
// (emulator/emuconfig.h).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "emulator/emuconfig.h"
#include "emulator/emupage.h"
#include "emulator/emutarget.h"

namespace emu {

class K773xEmuC : public EmuTargetC {
 public:
  static constexpr size_t kStandardSize = 96;  // 5 + additional length 91
  static constexpr size_t kVendorPageSize = 100;
  static constexpr size_t kFirmwareSize = 16;
  static constexpr size_t kHardwareStatusSize = 10;

  explicit K773xEmuC(const EmuScannerConfig& config = EmuScannerConfig());

  void Execute(const EmuCommand& cmd, EmuReply& reply) override;
  void Reset() override;

  // What the driver left in the scanner.
  bool Reserved() const { return m_bReserved; }
  // The mode page last stored for a code (from its code byte on), empty when none was sent.
  std::vector<uint8_t> ModePage(uint8_t code) const;
  // The first-read date last stored: years since 2000, month, day; all 0 before.
  std::array<uint8_t, 3> FirstReadDate() const { return m_readDate; }
  const std::array<uint8_t, kStandardSize>& StandardData() const { return m_standard; }
  const std::array<uint8_t, kVendorPageSize>& VendorPage() const { return m_vendor; }
  // The window descriptor (64 bytes) last stored for an identifier, empty when none.
  std::vector<uint8_t> Window(uint8_t id) const;
  // The table last sent with a SEND(10) data type (the whole block), empty when none.
  std::vector<uint8_t> Table(uint8_t type) const;
  // The paper: sheets left in the hopper, sheets read ahead into the scanner, the sheet in the
  // scanner, sheets ejected.
  size_t HopperCount() const { return m_hopper.size(); }
  size_t AheadCount() const { return m_ahead.size(); }
  const std::optional<EmuSheet>& LoadedSheet() const { return m_loaded; }
  bool LoadedScanned() const { return m_bScanned; }
  int Ejected() const { return m_iEjected; }
  // The lines the endorser printed, one per sheet, oldest first.
  const std::vector<std::string>& PrintLog() const { return m_printLog; }
  // Sheets loaded since power-on (the number of the loaded sheet).
  int SheetsLoaded() const { return m_iSheetsLoaded; }
  // Puts sheets into the hopper; opens or closes the cover.
  void AddSheets(int count, const EmuSheet& sheet = EmuSheet());
  void SetCoverOpen(bool open) { m_config.coverOpen = open; }
  // The side a sheet's window gives, as the generator and the tests see it.
  EmuSideSpec SideSpec(int sheet, const EmuSheet& paper, bool back) const;
  // The bytes of a side as READ sends them (the whole side, compressed as its window asks).
  std::vector<uint8_t> SideImage(int sheet, const EmuSheet& paper, bool back) const;
  // The side's uncompressed rows.
  std::vector<uint8_t> RawSideImage(int sheet, const EmuSheet& paper, bool back) const;

 private:
  using Handler = void (K773xEmuC::*)(const EmuCommand&, EmuReply&);
  struct CommandEntry {
    uint8_t opcode;
    Handler handler;
  };
  static const CommandEntry kCommands[];

  void Inquiry(const EmuCommand& cmd, EmuReply& reply);
  void TestUnitReady(const EmuCommand& cmd, EmuReply& reply);
  void ReserveUnit(const EmuCommand& cmd, EmuReply& reply);
  void ReleaseUnit(const EmuCommand& cmd, EmuReply& reply);
  void SendDiagnostic(const EmuCommand& cmd, EmuReply& reply);
  void ReceiveDiagnostic(const EmuCommand& cmd, EmuReply& reply);
  void ModeSelect(const EmuCommand& cmd, EmuReply& reply);
  void HardwareStatus(const EmuCommand& cmd, EmuReply& reply);
  void SetWindow(const EmuCommand& cmd, EmuReply& reply);
  void Scan(const EmuCommand& cmd, EmuReply& reply);
  void ObjectPosition(const EmuCommand& cmd, EmuReply& reply);
  void Read(const EmuCommand& cmd, EmuReply& reply);
  void Send(const EmuCommand& cmd, EmuReply& reply);
  void SendEndorserText(const EmuCommand& cmd, EmuReply& reply);
  void Endorser(const EmuCommand& cmd, EmuReply& reply);
  // The endorser prints on the sheet a SCAN starts (k773xendo.cpp).
  void PrintEndorser();
  // Checks one window descriptor (its identifier, bits, codes, area and size); false with the
  // reply's sense set when it breaks a rule.
  bool WindowValid(const uint8_t* d, uint8_t id, EmuReply& reply) const;
  bool JobSepDetection() const;
  // A byte of a stored mode page (from its code byte on), 0 when the page was never sent.
  uint8_t PageByte(uint8_t code, size_t index) const;
  void ReadImage(const EmuCommand& cmd, EmuReply& reply);
  void ReadPixelSize(const EmuCommand& cmd, EmuReply& reply);
  // Takes the loaded sheet out of the path (discharge, a jam, the next load).
  void DropSheet(bool bEjected);
  // Buffered reading (page 0x3A, k773xpaper.cpp): the page set, whether the scanner reads ahead,
  // and the sheet a load takes (none when no paper is left).
  void BufferedReadSet();
  bool ReadsAhead() const;
  std::optional<EmuSheet> NextSheet();

  // The image of one side of the loaded sheet, made at its first READ.
  struct SideC {
    bool active = false;  // SCAN named its window
    bool made = false;
    std::vector<uint8_t> bytes;
    size_t cursor = 0;
  };

  enum class Diag : uint8_t { None, Firmware, ReadDate };

  EmuScannerConfig m_config;
  std::array<uint8_t, kStandardSize> m_standard{};
  std::array<uint8_t, kVendorPageSize> m_vendor{};
  bool m_bReserved = false;
  bool m_bUnitAttention = false;
  int m_iNotReady = 0;
  Diag m_diag = Diag::None;
  uint8_t m_ucDateStatus = 0;
  std::array<uint8_t, 3> m_readDate{};
  std::map<uint8_t, std::vector<uint8_t>> m_pages;
  std::map<uint8_t, std::vector<uint8_t>> m_windows;
  std::map<uint8_t, std::vector<uint8_t>> m_tables;
  std::deque<EmuSheet> m_hopper;
  std::deque<EmuSheet> m_ahead;  // read ahead into the scanner
  int m_iBatchSheets = 0;         // taken from the hopper since the last page 0x3A
  std::optional<EmuSheet> m_loaded;
  bool m_bScanned = false;
  int m_iEjected = 0;
  int m_iSheetsLoaded = 0;
  int m_iImageReads = 0;      // image READs of the loaded sheet
  int m_iReadErrorsLeft = 0;  // failures its second image READ still answers
  uint8_t m_ucSheetError = 0;  // the hardware error code its feed left (double feed, skew)
  SideC m_sides[2];
  struct EndorserC {
    bool set = false;  // ENDORSER was received
    bool lap24 = false;
    bool stop = true;
    uint32_t counter = 0;
  } m_endorser;
  std::vector<std::string> m_printLog;
};

}  // namespace emu
