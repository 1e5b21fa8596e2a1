#pragma once
// Screen and device facts live with the application facts.
#include "engine/app/application.h"
