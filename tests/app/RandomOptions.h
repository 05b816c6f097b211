#pragma once

#include <QRandomGenerator>

class OptionsDialog;

// Sets every named control of the options window to a random value, as an
// operator could; the fixed ticket date becomes 2024/05/03.
void randomizeOptions(OptionsDialog& options, QRandomGenerator& random);
