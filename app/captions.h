#pragma once

// cp1251(u8"...") lives in platform/cp1251.h; include that header instead.
#include "platform/cp1251.h"
