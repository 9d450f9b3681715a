// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/a11y/Accessibility.h"

namespace velmarin {

// Calls each installer in turn, leaving the guard against repeated calls to them.
void InstallAccessibility()
{
    InstallWholeTextRuns();
    InstallAnnouncements();
    InstallQuietLeaving();
    InstallSpokenShortcuts();
}

} // namespace velmarin
