#pragma once

class QString;
class QWidget;

// Titles a top-level window. For a window without a caption the window system shows the
// program's name, but only in the newer of its two title properties, so window lists that read
// the older one show nothing; naming such a window after the program fills both.
void SetWindowCaption(QWidget &window, const QString &caption);
