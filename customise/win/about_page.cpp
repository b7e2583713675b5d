/*
 * Creates the controls of the About page on a lowered panel and registers their hints. The help
 * button gets no action here; the dialog that owns the page sets its onClick.
 */
#include "customise/win/about_page.h"

#include "customise/win/customise_ids.h"

namespace ids = customise_ids;

void TAboutPage::Build(forms::TTabPage& page, HICON icon) {
    aboutPanel.bevelOuter = forms::TBevel::Lowered;
    aboutPanel.Create(page.Handle(), At(ids::AboutPanel, 8, 8, 304, 176));
    const HWND a = aboutPanel.Handle();
    iconLabel.Create(a, At(0, 24, 24, 32, 32), context_.font);
    // A static control takes an icon only in the SS_ICON style, so its type bits are replaced
    // before the icon is sent.
    SetWindowLongA(iconLabel.Handle(), GWL_STYLE,
                   (GetWindowLongA(iconLabel.Handle(), GWL_STYLE) & ~0x1Fu) | SS_ICON);
    SendMessageA(iconLabel.Handle(), STM_SETICON,
                 reinterpret_cast<WPARAM>(icon ? icon : LoadIcon(nullptr, IDI_APPLICATION)), 0);
    // Held as a member so that the font outlasts Build, as the label does.
    nameFont_ = forms::TFont("Times New Roman", forms::Scaled(34), RGB(0, 0, 128),
                             forms::fsBold | forms::fsItalic);
    nameLabel.Create(a, At(0, 72, 18, 220, 42, "Wingbar"), nameFont_);
    versionLabel.Create(a, At(0, 76, 66, 200, 16, "Ver0.75"), context_.font);
    creditLabel.Create(a, At(0, 76, 88, 220, 16, "(C) the Wingbar developers"), context_.font);
    helpButton.Create(a, At(ids::HelpButton, 112, 128, 80, 26, "Help"));

    context_.hints.Add(aboutPanel.Handle(), "About");
    context_.hints.Add(helpButton.Handle(), "Help表示");
}
