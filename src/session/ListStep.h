#pragma once

class ListItem;
class ListView;

// Moves the selection of a list one row down or up, into view; nothing moves without a
// selected row or past either end. Returns the row now selected, or nullptr when nothing
// moved. Rows are counted in 32 bits, so a long list steps as a short one does.
ListItem *StepSelection(ListView &list, bool bDown);
