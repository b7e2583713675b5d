/*
 * Shows a two-level launcher menu in two groups of controls and passes what the user does to the
 * editor member, which holds the lists, the positions and the texts. Build creates the controls
 * and wires their handlers. Most handlers go through Run, which copies the controls into the
 * editor, does one step and shows the whole editor state again; the title box and the browse
 * buttons take shorter paths. Load fills the editor once, so Build has to come before it.
 */
#include "customise/win/launcher_page.h"

#include "customise/win/customise_ids.h"

#include <string>

namespace ids = customise_ids;

void TLauncherPage::Build(forms::TTabPage& page) {
    const HWND p = page.Handle();
    // White and bold are set on the page's own font object, as the context's font is const and
    // serves other controls too.
    numberFont_ = context_.font;
    numberFont_.SetColor(RGB(255, 255, 255));
    numberFont_.SetStyle(forms::fsBold);

    mainMenuGroup.Create(p, At(ids::MainMenuGroup, 6, 2, 308, 94, "ﾒｲﾝﾒﾆｭｰ"));
    const HWND m = mainMenuGroup.Handle();
    mainNumberLabel.color = RGB(0, 0, 128);
    mainNumberLabel.Create(m, At(ids::MainNumberLabel, 8, 20, 20, 21, "0"), numberFont_);
    // The height of 200 is more than the group's 94 because a drop-down combo box counts its
    // opened list in its height.
    mainNameCombo.Create(m, At(ids::MainNameCombo, 32, 20, 132, 200), true);
    mainUpButton.Create(m, At(ids::MainUpButton, 168, 20, 22, 21, "▲"));
    mainDownButton.Create(m, At(ids::MainDownButton, 192, 20, 22, 21, "▼"));
    mainRegisterButton.Create(m, At(ids::MainRegisterButton, 220, 19, 40, 23, "登録"));
    mainDeleteButton.Create(m, At(ids::MainDeleteButton, 262, 19, 40, 23, "削除"));
    titleCheck.Create(m, At(ids::TitleCheck, 8, 46, 160, 18, "ｻﾌﾞﾒﾆｭｰﾀｲﾄﾙ"));
    mainCommandEdit.Create(m, At(ids::MainCommandEdit, 8, 66, 266, 21));
    mainBrowseButton.Create(m, At(ids::MainBrowseButton, 278, 66, 24, 21, "..."));

    subMenuGroup.Create(p, At(ids::SubMenuGroup, 6, 100, 308, 80, "ｻﾌﾞﾒﾆｭｰ"));
    const HWND s = subMenuGroup.Handle();
    subNumberLabel.color = RGB(0, 0, 128);
    subNumberLabel.Create(s, At(ids::SubNumberLabel, 8, 20, 20, 21, "0"), numberFont_);
    subNameCombo.Create(s, At(ids::SubNameCombo, 32, 20, 132, 200), true);
    subUpButton.Create(s, At(ids::SubUpButton, 168, 20, 22, 21, "▲"));
    subDownButton.Create(s, At(ids::SubDownButton, 192, 20, 22, 21, "▼"));
    subRegisterButton.Create(s, At(ids::SubRegisterButton, 220, 19, 40, 23, "登録"));
    subDeleteButton.Create(s, At(ids::SubDeleteButton, 262, 19, 40, 23, "削除"));
    subCommandEdit.Create(s, At(ids::SubCommandEdit, 8, 50, 266, 21));
    subBrowseButton.Create(s, At(ids::SubBrowseButton, 278, 50, 24, 21, "..."));

    // Both number labels get the same frame and have their digits centred both ways; the styles
    // they were created with are kept.
    for (forms::TLabel* number : {&mainNumberLabel, &subNumberLabel}) {
        const HWND h = number->Handle();
        SetWindowLongA(h, GWL_STYLE,
                       GetWindowLongA(h, GWL_STYLE) | SS_CENTER | SS_CENTERIMAGE | SS_SUNKEN);
    }

    context_.hints.Add(mainMenuGroup.Handle(), "PopUpﾒｲﾝ");
    context_.hints.Add(mainNumberLabel.Handle(), "ﾒｲﾝ番号");
    context_.hints.Add(mainNameCombo.Handle(), "ｱﾌﾟﾘ名称");
    context_.hints.Add(mainUpButton.Handle(), "上へ");
    context_.hints.Add(mainDownButton.Handle(), "下へ");
    context_.hints.Add(mainRegisterButton.Handle(), "ﾒｲﾝ登録");
    context_.hints.Add(mainDeleteButton.Handle(), "ﾒｲﾝ削除");
    context_.hints.Add(mainCommandEdit.Handle(), "ｱﾌﾟﾘ･ﾌｧｲﾙ名");
    context_.hints.Add(mainBrowseButton.Handle(), "参照");
    context_.hints.Add(subMenuGroup.Handle(), "PopUpｻﾌﾞ");
    context_.hints.Add(subNumberLabel.Handle(), "ｻﾌﾞ番号");
    context_.hints.Add(subNameCombo.Handle(), "ｱﾌﾟﾘ名称");
    context_.hints.Add(subUpButton.Handle(), "上へ");
    context_.hints.Add(subDownButton.Handle(), "下へ");
    context_.hints.Add(subRegisterButton.Handle(), "ｻﾌﾞ登録");
    context_.hints.Add(subDeleteButton.Handle(), "ｻﾌﾞ削除");
    context_.hints.Add(subCommandEdit.Handle(), "ｱﾌﾟﾘ･ﾌｧｲﾙ名");
    context_.hints.Add(subBrowseButton.Handle(), "参照");

    mainNameCombo.onSelect = [this] {
        // The row is read before Run starts and captured by value, so the step works on the row
        // the user chose. A negative index means no row and starts nothing.
        const int i = mainNameCombo.ItemIndex();
        if (i >= 0)
            Run([this, i] { editor.SelectMain(i); });
    };
    subNameCombo.onSelect = [this] {
        const int j = subNameCombo.ItemIndex();
        if (j >= 0)
            Run([this, j] { editor.SelectSub(j); });
    };
    // Only the view changes; the title state is stored by registering.
    titleCheck.onClick = [this] {
        editor.isTitle = titleCheck.Checked();
        // ShowTitleState is enough here, as it works from isTitle alone. Names and commands that
        // were typed but not registered stay in their boxes.
        ShowTitleState();
    };
    mainRegisterButton.onClick = [this] { Run([this] { editor.RegisterMain(); }); };
    mainDeleteButton.onClick = [this] { Run([this] { editor.DeleteMain(); }); };
    subRegisterButton.onClick = [this] { Run([this] { editor.RegisterSub(); }); };
    subDeleteButton.onClick = [this] { Run([this] { editor.DeleteSub(); }); };
    mainUpButton.onClick = [this] { Run([this] { editor.MoveMainUp(); }); };
    mainDownButton.onClick = [this] { Run([this] { editor.MoveMainDown(); }); };
    subUpButton.onClick = [this] { Run([this] { editor.MoveSubUp(); }); };
    subDownButton.onClick = [this] { Run([this] { editor.MoveSubDown(); }); };
    mainBrowseButton.onClick = [this] {
        context_.browse(false, [this](const std::u16string& file) {
            // The texts are taken only now, when a file has been chosen, so PickMainCommand works
            // on what the boxes hold at that moment and not on the texts of the last step.
            TakeTexts();
            editor.PickMainCommand(file);
            mainCommandEdit.SetWideText(editor.mainCommandText);
        });
    };
    subBrowseButton.onClick = [this] {
        context_.browse(false, [this](const std::u16string& file) {
            TakeTexts();
            editor.PickSubCommand(file);
            // Only the command box is shown again; the lists and positions on the page are left as
            // they are.
            subCommandEdit.SetWideText(editor.subCommandText);
        });
    };
}

void TLauncherPage::Load() {
    // The row count of the main list serves as the mark that it was filled. A later Load then
    // keeps unregistered edits on the page, while a list that stayed empty is filled again.
    if (mainNameCombo.Count() > 0)
        return; // filled once per dialog
    editor.Fill();
    ShowAll();
}

// Copies what the boxes hold into the editor's fields, typed names that match no list row
// included. The chosen rows are not copied, since the editor keeps its own positions and moves
// them through its steps.
void TLauncherPage::TakeTexts() {
    editor.mainNameText = mainNameCombo.Text();
    editor.mainCommandText = mainCommandEdit.WideText();
    editor.isTitle = titleCheck.Checked();
    editor.subNameText = subNameCombo.Text();
    editor.subCommandText = subCommandEdit.WideText();
}

// The order matters: a step that ran before TakeTexts would register the old texts, and without
// ShowAll the lists, numbers and boxes would still show the state before the step.
void TLauncherPage::Run(const std::function<void()>& step) {
    TakeTexts();
    step();
    ShowAll();
}

// An entry is either a title with a submenu or a command. A title shows the submenu group and
// hides the command box with its browse button; a plain entry does the reverse.
void TLauncherPage::ShowTitleState() {
    titleCheck.SetChecked(editor.isTitle);
    mainCommandEdit.SetVisible(!editor.isTitle);
    mainBrowseButton.SetVisible(!editor.isTitle);
    subMenuGroup.SetVisible(editor.isTitle);
}

void TLauncherPage::ShowAll() {
    auto fillList = [](forms::TComboBox& combo, const auto& items) {
        // A changed row count refills the list from scratch; with an equal count only the rows
        // that differ are replaced. Swapping two rows of five sets two items, while adding a sixth
        // row clears the list and adds all six.
        if (combo.Count() != static_cast<int>(items.size())) {
            combo.Clear();
            for (const std::string& item : items)
                combo.Add(item);
        } else {
            for (int i = 0; i < combo.Count(); ++i)
                if (combo.Item(i) != items[static_cast<std::size_t>(i)])
                    combo.SetItem(i, items[static_cast<std::size_t>(i)]);
        }
    };
    fillList(mainNameCombo, editor.mainItems);
    mainNameCombo.SetItemIndex(editor.MainEntry());
    // The text is set after the row, because selecting a row puts that row's text into the box;
    // the other order would lose a typed name.
    mainNameCombo.SetText(editor.mainNameText);
    mainCommandEdit.SetWideText(editor.mainCommandText);
    // The number is the entry's index itself, so the first row shows 0.
    mainNumberLabel.SetText(std::to_string(editor.MainEntry()));
    ShowTitleState();
    fillList(subNameCombo, editor.subItems);
    subNameCombo.SetItemIndex(editor.SubEntry());
    subNameCombo.SetText(editor.subNameText);
    subCommandEdit.SetWideText(editor.subCommandText);
    subNumberLabel.SetText(std::to_string(editor.SubEntry()));
}
