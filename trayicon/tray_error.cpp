#include "trayicon/tray_error.h"

const char* TTrayError::what() const noexcept {
    return "タスクトレイにアイコンを登録できません。";
}
