#pragma once

// The Linux program's file system is POSIX code and lives with the other Linux adapters.
#include "store/qt/std_file_system.h"
