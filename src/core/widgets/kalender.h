#pragma once

class QCalendarWidget;

namespace kerfa {

// Names the month arrows of a month calendar for screen readers; Qt draws them as picture
// buttons without a caption.
void kalenderpfeileBenennen(QCalendarWidget *calend);

} // namespace kerfa
