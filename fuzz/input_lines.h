#pragma once
// A fuzz input read line by line, each line as UTF-16 from the code page.
#include "common/code_page.h"

#include <string>
#include <string_view>

class TInputLines {
  public:
    explicit TInputLines(std::string_view input) : input_(input) {}
    bool Empty() const { return input_.empty(); }
    std::u16string Next() {
        const auto nl = input_.find('\n');
        const std::string_view line = input_.substr(0, nl);
        input_ = nl == std::string_view::npos ? std::string_view() : input_.substr(nl + 1);
        return codepage::Utf16FromAnsi(line);
    }

  private:
    std::string_view input_;
};
