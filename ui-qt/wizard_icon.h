// The application's icon, built into the program.
#pragma once

#include <QIcon>

/// The icon of every window: the scalable form with its 32 × 32 picture.
QIcon ApplicationIcon();
