#pragma once
// The time between two rows of a grid with date and time columns, for the elapsed-time
// column of the grid editor's refresh.
#include <QString>

namespace input {

// From the first date and time texts to the second: both dates and both times valid give
// the seconds between them; both dates valid but not both times give the days; both times
// valid without both dates give the seconds between the times (negative when the second is
// earlier: no wrap at midnight); anything else gives 0.
float ZEITDIFFERENZ(const QString& date1, const QString& time1, const QString& date2,
                    const QString& time2);

} // namespace input
