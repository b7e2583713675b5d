#include "rw_ini.h"
