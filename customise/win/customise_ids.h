#pragma once
// Control ids of the customise dialog and the file and folder picker, for tests
// to find the controls. Ids are unique within each form, pages included.
#include <windows.h>

namespace customise_ids {
enum : int {
    OkButton = IDOK,
    CancelButton = IDCANCEL,
    PagesTab = 100,
    WaitLabel, // what OK waits for

    // window style
    StyleGroup = 200,
    WideStyleRadio,
    TallStyleRadio,
    SplitScroll,
    SplitValueLabel,
    BarFixCheck,
    SystemHeightButton,
    TrayCheck,

    // window programs
    WindowAGroup = 300,
    WindowBGroup,
    AExplorerRadio,
    AUserProgram1Radio,
    AUserProgram2Radio,
    BExplorerRadio,
    BUserProgram1Radio,
    BUserProgram2Radio,
    ExplorerKeyLabel,
    ExplorerExeLabel,
    UserProgram1KeyEdit,
    UserProgram1CommandEdit,
    UserProgram1BrowseButton,
    UserProgram2KeyEdit,
    UserProgram2CommandEdit,
    UserProgram2BrowseButton,
    InetCheck,

    // window display
    ModeLabelGroup = 400,
    EditorModeRadio,
    StyleToggleModeRadio,
    WindowToggleModeRadio,
    EditorGroup,
    EditorCommandPanel,
    EditorBrowseButton,
    EditorFilterEdit,

    // start-up
    BootPanel = 500,
    BootAsAtExitRadio,
    BootAOnlyRadio,
    BootBothRadio,
    StartFolderAEdit,
    StartFolderABrowseButton,
    StartFolderBEdit,
    StartFolderBBrowseButton,

    // launcher menu
    MainMenuGroup = 600,
    TitleCheck,
    MainNumberLabel,
    MainNameCombo,
    MainUpButton,
    MainDownButton,
    MainRegisterButton,
    MainDeleteButton,
    MainCommandEdit,
    MainBrowseButton,
    SubMenuGroup,
    SubNumberLabel,
    SubNameCombo,
    SubUpButton,
    SubDownButton,
    SubRegisterButton,
    SubDeleteButton,
    SubCommandEdit,
    SubBrowseButton,

    // about
    AboutPanel = 700,
    HelpButton,

    // the picker (OK and Cancel as above)
    DriveCombo = 800,
    FolderList,
    FileList,
};
} // namespace customise_ids
