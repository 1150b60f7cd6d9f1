// The K773x configuration and device-selection tags, on the kit's configuration tags.
#pragma once

#include "model/k773xtag.h"
#include "tags/sdktagcfg.h"

class ConfigurationsTagC : public K773xTagC<ConfigurationsTagC, SDKTagConfigurationsC, "Configurations"> {
 public:
  using Base::Base;
};

class Config_1TagC : public K773xTagC<Config_1TagC, SDKTagConfig_1C, "Config_1"> {
 public:
  using Base::Base;
};

class ScannerIDTagC : public K773xTagC<ScannerIDTagC, SDKTagScannerIDC, "ScannerID"> {
 public:
  using Base::Base;
};

class RescanTagC : public K773xTagC<RescanTagC, SDKTagRescanC, "Rescan"> {
 public:
  using Base::Base;
};

class DefaultPageSizeTagC : public K773xTagC<DefaultPageSizeTagC, SDKTagDefaultPageSizeC, "DefaultPageSize"> {
 public:
  using Base::Base;
};

class FeederTagC : public K773xTagC<FeederTagC, SDKTagFeederC, "Feeder"> {
 public:
  using Base::Base;
};
