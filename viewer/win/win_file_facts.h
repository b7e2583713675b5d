#pragma once
// The information sheet's facts as Win32 gives them.
#include "viewer/info_sheet.h"

class TWinFileFacts : public TFileFacts {
  public:
    std::optional<std::uint32_t> Attributes(const std::u16string& path) override;
    std::optional<TStamp> LastWrite(const std::u16string& path) override;
    std::optional<std::uint64_t> Length(const std::u16string& path) override;
    std::string FormatDate(const TStamp& t) override;
    std::string FormatTime(const TStamp& t) override;
    TDigitGrouping AmountGrouping() override;
};
