// The fix-up chain as the host sees it: message sequences in, message sequences out, written in
// the fix-up tool's syntax.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sdkfixq.h"
#include "core/sdkmsgtxt.h"
#include "platform/qoxdefs.h"

namespace {

// Runs the lines through a chain of its own (no window limit, no byte limit, no thresholder).
std::string RunChain(const std::string& in) {
  // The chain is built on this state, so the state is declared first and destroyed last. A new
  // pair for each run keeps remembered tags of one case out of the next.
  SDKThrStateC thr;
  SDKFixPaletteQueueC chain(thr);
  chain.SetPagesAheadLimit(0);
  chain.SetByteLimit(0xFFFFFFFFu);
  return SDKRunMessages(chain, in);
}

std::string Lines(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\n";
  return s;
}

struct CaseC {
  const char* lpszName;
  std::string in;
  std::string out;
};

void RunCases(const std::vector<CaseC>& cases) {
  // The whole output is compared, so an extra, missing or reordered message fails the case. It
  // ends in "sd" whether or not the input has one.
  for (const CaseC& c : cases) EXPECT_EQ(RunChain(c.in), c.out) << c.lpszName;
}

TEST(FixChain, HoldBackDeliversAWindowOnlyOnceItsDataOrEndIsKnown) {
  // A window start and its tags wait until something settles their fate. Data, the scan's end or
  // error -4464 lets them out, while -4401 and -4433 drop them and pass alone. Tag 30781 with 1
  // discards everything up to and including the next "np"; with 0 it is swallowed and the hold
  // goes on. An "np" that arrives during a hold overtakes the held messages.
  RunCases({
      {"separator after the tags", Lines({"ws 1", "long 256 3", "long 257 2", "err -4464"}),
       Lines({"ws 1", "long 256 3", "long 257 2", "err -4464", "sd"})},
      {"discarded page", Lines({"ws 1", "long 30781 1", "long 256 8", "data 00ff", "wd", "np", "ws 1", "data 01", "wd"}),
       Lines({"ws 1", "data 01", "wd", "sd"})},
      {"discard of 0 leaves the hold", Lines({"ws 1", "long 30781 0", "long 256 8", "data 01", "wd"}),
       Lines({"ws 1", "long 256 8", "data 01", "wd", "sd"})},
      {"no page after the start", Lines({"ws 1", "long 256 3", "err -4401"}), Lines({"err -4401", "sd"})},
      {"scan done while holding", Lines({"ws 1", "long 256 5", "sd"}), Lines({"ws 1", "long 256 5", "sd"})},
      {"next page ahead of what is held", Lines({"ws 1", "np", "data 01", "wd"}), Lines({"np", "ws 1", "data 01", "wd", "sd"})},
      {"the thresholder tag holds too", Lines({"long 30775 1", "long 256 5", "err -4433"}), Lines({"err -4433", "sd"})},
      // The next page mark of a discarded page ends its hold: what follows passes at once.
      {"after a discarded page", Lines({"ws 1", "long 30781 1", "data 00", "wd", "np", "long 1770 4", "bar", "err -4401"}),
       Lines({"long 1770 4", "bar", "err -4401", "sd"})},
  });
}

TEST(FixChain, ADiscardedWindowEndGivesItsPlaceAhead) {
  // The chain is built here and not by RunChain because its count is read after the run.
  SDKThrStateC thr;
  SDKFixPaletteQueueC chain(thr);
  chain.SetPagesAheadLimit(0);
  chain.SetByteLimit(0xFFFFFFFFu);
  SDKRunMessages(chain, Lines({"ws 1", "long 30781 1", "data 00", "wd", "np", "ws 1", "data 01", "wd"}));
  // The "wd" of the discarded window never comes out, so the receiver cannot count that window as
  // finished and the chain has to do it. Two puts less one leave 1.
  EXPECT_EQ(chain.GetPagesAhead(), 1) << "two windows put, the discarded one finished by the chain";
}

TEST(FixChain, LineOrderHandsOnCompleteRowsInPlaneOrder) {
  // A second line of plane 1 waits until planes 2 and 3 of the first row are out. Planes -1 to -3
  // and 5 to 7 are kept until "wd", then sent sorted and renumbered as 1 to 3, which is why input
  // order 5, 7, 6 gives 11, 22, 33. Rows still incomplete at "wd" are dropped, so a plane 3 line
  // in the next window cannot complete them. Numbers beyond 8 either way raise -4433 and lose the
  // data, but the window still ends normally.
  RunCases({
      {"planes 1 1 2 3 2 3", Lines({"ws 1", "data p1 01", "data p1 02", "data p2 03", "data p3 04", "data p2 05", "data p3 06", "wd"}),
       Lines({"ws 1", "data p1 01", "data p2 03", "data p3 04", "data p1 02", "data p2 05", "data p3 06", "wd", "sd"})},
      {"ordinary data passes", Lines({"ws 1", "data 01", "data p4 02", "wd"}), Lines({"ws 1", "data 01", "data p4 02", "wd", "sd"})},
      {"negative planes follow at the window's end",
       Lines({"ws 1", "data p-1 aa", "data p-2 bb", "data p-3 cc", "data 01", "wd"}),
       Lines({"ws 1", "data 01", "data p1 aa", "data p2 bb", "data p3 cc", "wd", "sd"})},
      {"side planes follow at the window's end", Lines({"ws 1", "data p5 11", "data p7 33", "data p6 22", "wd"}),
       Lines({"ws 1", "data p1 11", "data p2 22", "data p3 33", "wd", "sd"})},
      {"lines of an unfinished row go with the window", Lines({"ws 1", "data p1 01", "data p2 02", "wd", "ws 1", "data p3 03", "wd"}),
       Lines({"ws 1", "wd", "ws 1", "wd", "sd"})},
      {"a plane beyond 8", Lines({"ws 1", "data p9 01", "wd"}), Lines({"ws 1", "raise -4433", "wd", "sd"})},
      {"a plane below -8", Lines({"ws 1", "data p-9 01", "wd"}), Lines({"ws 1", "raise -4433", "wd", "sd"})},
  });
}

TEST(FixChain, LineOrderRowTableGrowsInRingOrder) {
  // Twenty lines of plane 1 ahead of the other planes: the table grows twice, keeping the order.
  std::string in = "ws 1\n", out = "ws 1\n";
  // The first hex digit counts the rows and so reveals a wrong order after the table has grown; it
  // starts again at 0 after sixteen rows.
  for (int i = 0; i < 20; ++i) in += "data p1 " + std::string(1, "0123456789abcdef"[i % 16]) + "0\n";
  // Each pair completes the oldest waiting row, so the rows leave in the order in which plane 1
  // arrived.
  for (int i = 0; i < 20; ++i) in += "data p2 02\ndata p3 03\n";
  for (int i = 0; i < 20; ++i)
    out += "data p1 " + std::string(1, "0123456789abcdef"[i % 16]) + "0\ndata p2 02\ndata p3 03\n";
  EXPECT_EQ(RunChain(in + "wd\n"), out + "wd\nsd\n");
}

TEST(FixChain, PhotometricTurnsBlackIsZeroIntoWhiteIsZero) {
  // With 262 = 1 a second tag, 262 = 0, goes out ahead of the first data and the bytes are
  // complemented: 00f0 becomes ff0f. With 262 = 2 the tag is repeated but the data stays the same.
  // Compression 6 in tag 259 turns both off. The second window of the last case has no 262 of its
  // own and still uses the scanner's 1, so 01 becomes fe.
  RunCases({
      {"gray tagged 262 = 1", Lines({"ws 1", "long 259 1", "long 262 1", "data 00f0", "data 0f", "wd"}),
       Lines({"ws 1", "long 259 1", "long 262 1", "long 262 0", "data ff0f", "data f0", "wd", "sd"})},
      {"RGB tagged 262 = 2", Lines({"ws 1", "long 277 3", "long 262 2", "data 010203", "wd"}),
       Lines({"ws 1", "long 277 3", "long 262 2", "long 262 2", "data 010203", "wd", "sd"})},
      {"compressed data is left alone", Lines({"ws 1", "long 259 6", "long 262 1", "data 00", "wd"}),
       Lines({"ws 1", "long 259 6", "long 262 1", "data 00", "wd", "sd"})},
      // The scanner's tag stays what each window starts from.
      {"every window of the scan", Lines({"ws 1", "long 262 1", "data 00", "wd", "ws 1", "data 01", "wd"}),
       Lines({"ws 1", "long 262 1", "long 262 0", "data ff", "wd", "ws 1", "long 262 0", "data fe", "wd", "sd"})},
  });
}

TEST(FixChain, PhotometricComplementsLargeBlocksWhole) {
  // Two hex digits make one byte, so this is a single block of 40000 bytes.
  const std::string zeros(2 * 40000, '0'), ones(2 * 40000, 'f');
  EXPECT_EQ(RunChain("ws 1\nlong 262 1\ndata " + zeros + "\nwd\n"), "ws 1\nlong 262 1\nlong 262 0\ndata " + ones + "\nwd\nsd\n");
}

// The tags of an uncompressed window: samples, bits, planar configuration, width, alignment.
std::string Window(int samples, int bits, int planar, int width, int alignment) {
  return "ws 1\nlong 262 2\nlong 277 " + std::to_string(samples) + "\nlong 258 " + std::to_string(bits) +
         "\nlong 284 " + std::to_string(planar) + "\nlong 256 " + std::to_string(width) + "\nlong 41055 " +
         std::to_string(alignment) + "\n";
}

// These are the same tags as they come out of the chain, without 41055, which the chain uses up.
std::string Header(int samples, int bits, int planar, int width) {
  std::string s = "ws 1\nlong 262 2\nlong 277 " + std::to_string(samples) + "\nlong 258 " + std::to_string(bits) +
                  "\nlong 284 " + std::to_string(planar) + "\nlong 256 " + std::to_string(width) + "\n";
  // For colour, tag 262 is sent once more before the data, as in the RGB case above.
  if (samples != 1) s += "long 262 2\n";
  return s;
}

TEST(FixChain, PackInterleavesLineInterleavedColour) {
  // With planar value 5000 a row arrives as one padded line per colour and leaves pixel by pixel,
  // announced by 284 = 1. In the 1-bit case a0, 60 and c0 start with 101, 011 and 110; taking one
  // bit from each in turn gives 101 011 110, which fills up to af00. At width 3 with alignment 4,
  // the fourth byte of each line is padding and is dropped. A width of 0 or less leaves the data
  // as it came, though tag 41055 is still removed.
  RunCases({
      {"8 bits, width 4, alignment 4", Window(3, 8, 5000, 4, 4) + "data 01020304 11121314 21222324\nwd\n",
       Header(3, 8, 5000, 4) + "long 284 1\ndata 011121021222031323041424\nwd\nsd\n"},
      {"split at odd places", Window(3, 8, 5000, 4, 4) + "data 0102\ndata 0304111213\ndata 14\ndata 21222324\nwd\n",
       Header(3, 8, 5000, 4) + "long 284 1\ndata 011121021222031323041424\nwd\nsd\n"},
      {"8 bits, width 3, padded rows", Window(3, 8, 5000, 3, 4) + "data 01020300 11121300 21222300\nwd\n",
       Header(3, 8, 5000, 3) + "long 284 1\ndata 011121021222031323\nwd\nsd\n"},
      {"1 bit, width 3", Window(3, 1, 5000, 3, 1) + "data a0 60 c0\nwd\n", Header(3, 1, 5000, 3) + "long 284 1\ndata af00\nwd\nsd\n"},
      {"4 bits, width 2", Window(3, 4, 5000, 2, 1) + "data 12 34 56\nwd\n", Header(3, 4, 5000, 2) + "long 284 1\ndata 135246\nwd\nsd\n"},
      {"pixel-interleaved colour passes", Window(3, 8, 1, 2, 1) + "data 010203040506\nwd\n",
       Header(3, 8, 1, 2) + "data 010203040506\nwd\nsd\n"},
      {"off for width 0", Window(3, 8, 5000, 0, 4) + "data 010203\nwd\n", Header(3, 8, 5000, 0) + "data 010203\nwd\nsd\n"},
      {"off for a negative width", Window(3, 1, 5000, -5, 1) + "data 01\nwd\n", Header(3, 1, 5000, -5) + "data 01\nwd\nsd\n"},
  });
}

TEST(FixChain, PackStripsRowPaddingAcrossMessageBoundaries) {
  // 1-bit rows of width 1700 are 213 bytes, padded to 216; three rows in messages of 100 bytes.
  std::string row[3], in = Window(1, 1, 1, 1700, 4), data;
  for (int r = 0; r < 3; ++r) {
    // The two digits repeat after 16 and 13 bytes and the first also depends on the row, so a
    // lost, doubled or shifted byte changes the result.
    for (int i = 0; i < 213; ++i) row[r] += "0123456789abcdef"[(r + i) % 16], row[r] += "0123456789abcdef"[i % 13];
    data += row[r] + "eeeeee";
  }
  // 200 digits are 100 bytes, so the 648 bytes go in as seven messages whose ends do not fall on
  // the 216-byte rows; padding can start in one message and end in the next.
  for (size_t i = 0; i < data.size(); i += 200) in += "data " + data.substr(i, 200) + "\n";
  std::string out = RunChain(in + "wd\n"), joined;
  // Joining the payloads makes the check independent of how the chain divides its output. The 5
  // skips the word "data" and its blank.
  for (size_t p = out.find("data "); p != std::string::npos; p = out.find("data ", p + 1))
    joined += out.substr(p + 5, out.find('\n', p) - p - 5);
  EXPECT_EQ(joined, row[0] + row[1] + row[2]);
  EXPECT_EQ(out.find("41055"), std::string::npos) << "the alignment tag never reaches the host";
}

std::string Gray(int width) {
  return "ws 1\nlong 277 1\nlong 258 8\nlong 259 1\nlong 256 " + std::to_string(width) + "\n";
}

TEST(FixChain, EightToFourStartsEveryRowAtAByte) {
  // Width 5: every row becomes 3 bytes, the last with a 0 low half, wherever the messages split.
  const std::string pixels = "102030405060708090a0";
  // The split moves by two digits, one whole byte, through all nine places inside the ten pixels.
  // The first row 10 20 30 40 50 becomes 12 34 50, so the pixel 60 starts a new byte and is not
  // paired with 50.
  for (size_t split = 2; split < pixels.size(); split += 2) {
    std::string in = Gray(5) + "long 30779 1\ndata " + pixels.substr(0, split) + "\ndata " + pixels.substr(split) + "\nwd\n";
    EXPECT_EQ(RunChain(in), Gray(5) + "long 258 4\ndata 1234506789a0\nwd\nsd\n") << "split after byte " << split / 2;
  }
  // A lone third pixel goes out as 30 when the window ends, but an error throws the waiting output
  // away, although 258 = 4 has already been sent. Tag 30779 is used up by the chain where the
  // reduction runs and also where width 0 turns it off.
  RunCases({
      {"an unfinished pair ends the window", Gray(4) + "long 30779 1\ndata 102030\nwd\n", Gray(4) + "long 258 4\ndata 1230\nwd\nsd\n"},
      {"off without the tag", Gray(5) + "data 1020\nwd\n", Gray(5) + "data 1020\nwd\nsd\n"},
      {"off for width 0", Gray(0) + "long 30779 1\ndata 1020\nwd\n", Gray(0) + "data 1020\nwd\nsd\n"},
      {"an error drops the half-built output", Gray(5) + "long 30779 1\ndata 1020\nerr -4433\n", Gray(5) + "long 258 4\nerr -4433\nsd\n"},
  });
}

// Tag 4159 = 2 at the end asks for the reduction to indices; it does not appear in the output.
std::string Colour(int bits, int width) {
  return "ws 1\nlong 277 3\nlong 258 " + std::to_string(bits) + "\nlong 262 2\nlong 256 " + std::to_string(width) +
         "\nlong 4159 2\n";
}

// Once the reduction starts, the colour tags are followed by new ones for a single sample of
// indexBits bits with photometric 3 and a palette in tag 320. The first repeated 262 = 2 is the
// one sent for colour in general.
std::string ColourOut(int bits, int width, int indexBits) {
  return "ws 1\nlong 277 3\nlong 258 " + std::to_string(bits) + "\nlong 262 2\nlong 256 " + std::to_string(width) +
         "\nlong 262 2\nlong 277 1\nlong 258 " + std::to_string(indexBits) + "\nlong 262 3\nlong 320 0\n";
}

TEST(FixChain, PaletteReducesColourToIndices) {
  // With 1 bit per colour, e280 reads 111 000 101, the indices 7, 0 and 5, each stored in four
  // bits and filled up to 7050. With 2 bits, c8 starts with 11 00 10, which is index 32 in hex.
  // Each row begins at a new byte on both sides, so two rows give 7050 twice. A 24-bit pixel split
  // between messages has to give the same index as a whole one. Samples of 16 bits are not reduced
  // and get no palette tags.
  RunCases({
      {"24-bit pixel", Colour(8, 1) + "data ff0080\nwd\n", ColourOut(8, 1, 8) + "data b7\nwd\nsd\n"},
      {"24-bit pixel split 1 + 2", Colour(8, 1) + "data ff\ndata 0080\nwd\n", ColourOut(8, 1, 8) + "data b7\nwd\nsd\n"},
      {"24-bit pixel split 2 + 1", Colour(8, 1) + "data ff00\ndata 80\nwd\n", ColourOut(8, 1, 8) + "data b7\nwd\nsd\n"},
      {"3 x 1 bit, width 3", Colour(1, 3) + "data e280\nwd\n", ColourOut(1, 3, 4) + "data 7050\nwd\nsd\n"},
      {"3 x 1 bit, two rows", Colour(1, 3) + "data e280e280\nwd\n", ColourOut(1, 3, 4) + "data 70507050\nwd\nsd\n"},
      {"3 x 2 bits", Colour(2, 1) + "data c8\nwd\n", ColourOut(2, 1, 8) + "data 32\nwd\nsd\n"},
      {"3 x 4 bits", Colour(4, 1) + "data f080\nwd\n", ColourOut(4, 1, 8) + "data b7\nwd\nsd\n"},
      {"16 bits pass unchanged", Colour(16, 1) + "data 010203040506\nwd\n",
       "ws 1\nlong 277 3\nlong 258 16\nlong 262 2\nlong 256 1\nlong 262 2\ndata 010203040506\nwd\nsd\n"},
  });
}

TEST(FixChain, MessagesOfNoInterestPassEveryStage) {
  // The messages here give no stage a reason to act, so they must come out unchanged and in their
  // old order, with the closing "sd" as the one addition.
  RunCases({
      {"other kinds", Lines({"ws 1", "rat 282 300 1", "ascii 4352 side 1", "bar", "data 01", "wd", "np"}),
       Lines({"ws 1", "rat 282 300 1", "ascii 4352 side 1", "bar", "data 01", "wd", "np", "sd"})},
  });
}

}  // namespace
