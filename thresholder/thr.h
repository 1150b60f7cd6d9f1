/* The software thresholder's contract: what the driver and thr.so both include. Every entry has
 * C linkage and the caller removes the arguments (cdecl); each answers 0 for success.
 *
 * A driver enumerates the thresholder's kinds (ThrEnum, ThrPropNum), opens one with ThrOpen and
 * then works through the entries ThrOpen puts into the open record: ThrSetGeneric for brightness
 * and contrast, ThrWrite for each block of a page's source data, ThrRead for the 1-bit result. */
#ifndef QOX_THR_H
#define QOX_THR_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Open flags: the kinds of thresholding. */
#define THR_OPEN_LOCAL_MEAN 0x2000000u     /* local mean, highest speed */
#define THR_OPEN_MEAN_DEVIATION 0x3000000u /* local mean and deviation */

/* Property record types: what ThrPropNum reports of each kind offered. */
#define THR_TYPE_1 1
#define THR_TYPE_2 2
#define THR_TYPE_3 3

#define THR_PAGE_RECORD 24u      /* word 0 of a page information record */
#define THR_OPEN_VERSION 5u      /* word at byte 256 of an open record */
#define THR_SOURCE_JPEG_TEXT "JPEG" /* the four bytes of word 5 for a JPEG source */

/* One page of work. The caller creates it zero-filled for each page and fills the source words;
 * the thresholder marks it (word 38) at its first ThrWrite, so a record it has not marked starts
 * a new page. */
typedef struct ThrPageInfo {
  uint32_t dwRecord;           /* 0: THR_PAGE_RECORD */
  const uint8_t* pSource;      /* 1: this block of source data */
  uint32_t dwSourceBytes;      /* 2: its byte count */
  uint32_t dwSourceWidth;      /* 3: pixels per row (uncompressed source) */
  uint32_t dwSourceLength;     /* 4: rows; 0: as many as were written */
  uint32_t dwSourceFormat;     /* 5: the bytes "JPEG" for a JPEG source, else 0 */
  uint32_t dwSourceBits;       /* 6: bits per sample of an uncompressed source: 8 */
  uint32_t dwSourceWord7;      /* 7: 3 */
  uint32_t dwSourceWord8;      /* 8: 2 */
  uint32_t dwSourceWord9;      /* 9: 0 */
  uint32_t dwSourceXRes;       /* 10: dots per inch */
  uint32_t dwSourceYRes;       /* 11 */
  uint32_t adwReserved12[5];   /* 12-16 */
  uint8_t* pDest;              /* 17: output buffer of a read */
  uint32_t dwDestSize;         /* 18: its size */
  uint32_t dwDestCount;        /* 19: bytes the read produced */
  uint32_t dwDestWidth;        /* 20: pixels per output row */
  uint32_t dwReserved21;       /* 21 */
  uint32_t dwDestLength;       /* 22: output rows */
  uint32_t dwReserved23;       /* 23 */
  uint32_t dwDestXRes;         /* 24 */
  uint32_t dwDestYRes;         /* 25 */
  uint32_t adwReserved26[12];  /* 26-37 */
  uint32_t dwPageMark;         /* 38: the thresholder's mark of the page */
} ThrPageInfo;

/* The parameters of ThrSetGeneric: word 0 brightness, word 1 contrast (0 to 100, 50 neutral;
 * more brightness gives a lighter page, more contrast a darker one), word 2 is 2. */
typedef struct ThrParams {
  int32_t alWords[8];
} ThrParams;

/* What ThrPropNum and ThrPropHndl report of a kind: word 3 is its type. */
typedef struct ThrPropRec {
  uint32_t adwWords[16];
} ThrPropRec;

struct ThrOpenRec;
typedef int32_t (*ThrSetGenericProc)(struct ThrOpenRec* pRec, const ThrParams* pParams);
typedef int32_t (*ThrWriteProc)(struct ThrOpenRec* pRec, ThrPageInfo* pInfo);
typedef int32_t (*ThrReadProc)(struct ThrOpenRec* pRec, ThrPageInfo* pInfo);

/* An open thresholder: the caller sets dwVersion before ThrOpen (which refuses any value but
 * THR_OPEN_VERSION); ThrOpen fills the entries and its own context. */
typedef struct ThrOpenRec {
  ThrSetGenericProc pfnSetGeneric;
  ThrWriteProc pfnWrite;
  ThrReadProc pfnRead;
  void* pContext;
  uint8_t abReserved[256 - 4 * sizeof(void*)];
  uint32_t dwVersion; /* byte 256 */
} ThrOpenRec;

typedef int32_t (*ThrVerLenProc)(uint32_t* pdwLength); /* counts the terminator */
typedef int32_t (*ThrVerCopyProc)(char* lpszBuffer);
typedef int32_t (*ThrEnumProc)(uint32_t* pdwCount);
typedef int32_t (*ThrPropNumProc)(uint32_t dwIndex, ThrPropRec* pRec);
typedef int32_t (*ThrPropHndlProc)(struct ThrOpenRec* pRec, ThrPropRec* pProp);
typedef int32_t (*ThrOpenProc)(struct ThrOpenRec* pRec, uint32_t dwFlags);
typedef int32_t (*ThrCloseProc)(struct ThrOpenRec* pRec);
typedef int32_t (*ThrInitProc)(void);
typedef int32_t (*ThrDeInitProc)(void);

#if defined(QOX_THR_BUILD)
#define THR_EXPORT __attribute__((visibility("default")))
#else
#define THR_EXPORT
#endif

THR_EXPORT int32_t ThrVerLen(uint32_t* pdwLength);
THR_EXPORT int32_t ThrVerCopy(char* lpszBuffer);
THR_EXPORT int32_t ThrEnum(uint32_t* pdwCount);
THR_EXPORT int32_t ThrPropNum(uint32_t dwIndex, ThrPropRec* pRec);
THR_EXPORT int32_t ThrPropHndl(struct ThrOpenRec* pRec, ThrPropRec* pProp);
THR_EXPORT int32_t ThrOpen(struct ThrOpenRec* pRec, uint32_t dwFlags);
THR_EXPORT int32_t ThrClose(struct ThrOpenRec* pRec);
THR_EXPORT int32_t ThrInit(void);
THR_EXPORT int32_t ThrDeInit(void);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#define QOX_THR_ASSERT static_assert
#else
#define QOX_THR_ASSERT _Static_assert
#endif

QOX_THR_ASSERT(sizeof(ThrParams) == 32, "parameters: 8 words");
QOX_THR_ASSERT(sizeof(ThrPropRec) == 64, "property record: 16 words");
QOX_THR_ASSERT(offsetof(ThrOpenRec, dwVersion) == 256, "open record: version word at byte 256");
#if defined(__i386__)
QOX_THR_ASSERT(sizeof(ThrPageInfo) == 156, "page information: 39 words");
QOX_THR_ASSERT(offsetof(ThrPageInfo, pDest) == 68, "page information: word 17");
QOX_THR_ASSERT(offsetof(ThrPageInfo, dwPageMark) == 152, "page information: word 38");
QOX_THR_ASSERT(sizeof(ThrOpenRec) == 260, "open record: 260 bytes");
#elif defined(__x86_64__)
QOX_THR_ASSERT(offsetof(ThrPageInfo, pSource) == 8, "page information: word 1, aligned");
QOX_THR_ASSERT(offsetof(ThrPageInfo, pDest) == 80, "page information: word 17, aligned");
QOX_THR_ASSERT(offsetof(ThrPageInfo, dwPageMark) == 168, "page information: word 38");
QOX_THR_ASSERT(sizeof(ThrPageInfo) == 176, "page information: natural alignment");
QOX_THR_ASSERT(sizeof(ThrOpenRec) == 264, "open record: natural alignment");
#endif

#endif /* QOX_THR_H */
