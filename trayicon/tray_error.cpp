/*
 * Passes one fixed message to std::runtime_error, which keeps its own copy.
 */
#include "trayicon/tray_error.h"

TTrayError::TTrayError() : std::runtime_error("タスクトレイにアイコンを登録できません。") {}
