// zena-scan's output: page file names from the batch pattern, files that appear only whole
// (written as NAME.part and renamed), and the TIFF, PNG and JPEG writers of a page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

typedef struct tiff TIFF;

namespace zscan {

// A file that cannot be written (exit status 1).
class FileErrorC : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One page as it arrived: its description tags and its bytes.
struct ImageC {
  int32_t lWidth = 0;   // pixels
  int32_t lLength = 0;  // rows
  int iBits = 1;
  int iSamples = 1;
  int iPhotometric = 0;  // 0 white is zero, 1 black is zero, 2 RGB
  int iCompression = 1;  // 1 none, 3 CCITT G3, 4 CCITT G4, 6 JPEG
  int iFillOrder = 1;
  int32_t lGroup3Options = 0;
  double dXRes = 0, dYRes = 0;
  uint8_t* pData = nullptr;  // the writers may turn the bytes in place
  size_t nBytes = 0;

  size_t RowBytes() const { return (static_cast<size_t>(lWidth) * iBits * iSamples + 7) / 8; }
  bool Raw() const { return iCompression == 1; }
};

// The name of page n: %d and %0Nd give the number, %% a percent sign; any other '%' is refused
// (UsageErrorC), so that the pattern never reaches a format string.
std::string ExpandPattern(const std::string& pattern, int n);

// A file written whole or not at all: NAME.part, created exclusively beside NAME, becomes NAME
// (replacing an older one) on Commit, and is removed when it is dropped uncommitted.
class PartFileC {
 public:
  explicit PartFileC(const std::string& name);
  ~PartFileC();
  PartFileC(const PartFileC&) = delete;
  PartFileC& operator=(const PartFileC&) = delete;

  // The open file; the caller closes it (through the library it handed it to) before Commit.
  int TakeFd();
  void Commit();
  const std::string& Name() const { return m_name; }

 private:
  std::string m_name, m_part;
  int m_fd = -1;
  bool m_bDone = false;
};

// A page into its own file: TIFF (black and white raw data as G4, CCITT data from the scanner as
// it came, grey and colour plain), PNG (white-is-zero data inverted) or, for JPEG data, the
// stream itself.
enum class FormatE { Tiff, Png, Jpeg };
void WritePageFile(const std::string& name, FormatE format, ImageC& image);

// All pages into one TIFF file that holds exactly the completed pages.
class MultiTiffC {
 public:
  explicit MultiTiffC(const std::string& name);
  ~MultiTiffC();
  MultiTiffC(const MultiTiffC&) = delete;
  MultiTiffC& operator=(const MultiTiffC&) = delete;

  void Add(ImageC& image);
  // Closes the file: it appears when it holds a page; false when there was none.
  bool Finish();
  int Pages() const { return m_iPages; }

 private:
  PartFileC m_file;
  TIFF* m_pTiff = nullptr;
  int m_iPages = 0;
};

}  // namespace zscan
