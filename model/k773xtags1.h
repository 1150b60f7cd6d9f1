// The first group of the K773x tags: online service and reminder, deskew, JPEG, colour compensation,
// overscan and timers, dropout, blank-page and double-feed detection, backing, cropping and the
// gamma and dither data.
// Each class acts as its typed root until its definition is built.
#pragma once

#include "model/k773xtag.h"

K773X_PLAIN_TAG(RegisterNow);
K773X_PLAIN_TAG(KOLT);
K773X_PLAIN_TAG(ONLINE);
K773X_PLAIN_TAG(SCANNERINFO);
K773X_PLAIN_TAG(SOFTWAREUPDATES);
K773X_PLAIN_TAG(CERTIFIEDSERVICE);
K773X_PLAIN_TAG(ACCESSORIES);
K773X_PLAIN_TAG(ISPOPUPENABLED);
K773X_PLAIN_TAG(DontShowAgain);
K773X_PLAIN_TAG(Velmora);
K773X_PLAIN_TAG(CareDesk);
K773X_PLAIN_TAG(Deskew);
K773X_PLAIN_TAG(DeskewFillColor);
K773X_PLAIN_TAG(DeskewDarkenSides);
K773X_PLAIN_TAG(DeskewDarkenTopAndBottom);
K773X_PLAIN_TAG(IsColorScanner);
K773X_PLAIN_TAG(HuffmanSelection);
K773X_PLAIN_TAG(EnableHuffmanDownload);
K773X_PLAIN_TAG(QTableSelection);
K773X_PLAIN_TAG(JpegCustom);
K773X_PLAIN_TAG(JpegCustomLength);
K773X_PLAIN_TAG(EnableQualityDownload);
K773X_PLAIN_TAG(EnableColorComp);
K773X_PLAIN_TAG(EnableCameraBrightness);
K773X_PLAIN_TAG(RedBrightness);
K773X_PLAIN_TAG(GreenBrightness);
K773X_PLAIN_TAG(BlueBrightness);
K773X_PLAIN_TAG(Overscan);
K773X_PLAIN_TAG(OverscanEnable);
K773X_PLAIN_TAG(SleepTimerEnable);
K773X_PLAIN_TAG(SleepTimer);
K773X_PLAIN_TAG(LampTimer);
K773X_PLAIN_TAG(ColorDropout);
K773X_PLAIN_TAG(ADBlankBlack);
K773X_PLAIN_TAG(ADBlankBlackEnable);
K773X_PLAIN_TAG(ADBlankWhite);
K773X_PLAIN_TAG(ADBlankWhiteEnable);
K773X_PLAIN_TAG(ADBlankWhiteStr);
K773X_PLAIN_TAG(ADBlankBlackStr);
K773X_PLAIN_TAG(DFDetectPaperLength);
K773X_PLAIN_TAG(DFDetectThicknessEnable);
K773X_PLAIN_TAG(DFDetectLengthEnable);
K773X_PLAIN_TAG(DFDetectNoStop);
K773X_PLAIN_TAG(DFDetectEnable);
K773X_PLAIN_TAG(DetectSkew);
K773X_PLAIN_TAG(Backing);
K773X_PLAIN_TAG(Cropping);
K773X_PLAIN_TAG(GammaDataLength);
K773X_PLAIN_TAG(GammaData);
K773X_PLAIN_TAG(BgFgEnhance);
K773X_PLAIN_TAG(BgRemoval);
K773X_PLAIN_TAG(DitherDataWidth);
K773X_PLAIN_TAG(DitherDataLength);
K773X_PLAIN_TAG(DitherData);
