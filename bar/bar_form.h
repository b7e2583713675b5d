#pragma once
// The bar: a slim borderless form that stands in for the title bar of the group.
#include "form.h"
#include "win_set.h"

#include <string>

class TBarForm : public forms::TForm {
public:
    TBarForm(forms::TApplication& app, TShared& shared, std::string programPath,
           std::string firstArgument);

    // Reads the settings in force and puts the bar at their geometry.
    void FormCreate();

private:
    void CreateParams(forms::TCreateParams& p) override;
    bool FormCloseQuery();
    void SaveSettings();

    TShared& shared_;
    const std::string programPath_;
    const std::string firstArgument_;
};
