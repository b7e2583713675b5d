#pragma once
// What the customise dialog is editing, kept beside the bar's state: the
// dialog holds command texts whole while its boxes show only the program name
// and arguments. These outlive one opening of the dialog; every load sets them
// afresh.
#include "engine/win_set.h"

#include <string>

struct TCustomiseDrafts {
    std::u16string userProgram1Command;                    // AFile being edited, folder included
    std::u16string userProgram2Command;                    // BFile being edited
    std::u16string explorerFolderA;                        // Adir being edited
    std::u16string explorerFolderB;                        // Bdir being edited
    std::u16string editorCommand;                          // EditPath being edited
    TModeAction modeLabelAction = TModeAction::OpenEditor; // EditMode being edited

    // The launcher menu editor.
    int mainEntry = 0;               // main entry being edited, 0..7
    int subEntry = 0;                // entry of its sub-menu being edited, 0..7
    std::u16string mainEntryCommand; // its command, folder included
    std::u16string subEntryCommand;

    // Where the last file and folder picker was left: the next one opens there.
    std::u16string pickerFolder;
};
