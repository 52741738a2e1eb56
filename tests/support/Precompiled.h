#pragma once

#include "../../cmake/Precompiled.h"
#include "AppTest.h"
