#pragma once

// The widget tests' application object lives with the shared test support, which the tests of every
// folder may use.
#include "tests/support/ui_test_application.h"
