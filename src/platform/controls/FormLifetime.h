#pragma once

class Form;

// Ends the forms that were unloaded. A form may unload itself from inside one of its own
// handlers and go on running there, even through DoEvents or a modal loop, so the objects are
// destroyed only once control is back in the outermost event loop, outside every DoEvents,
// modal Show and popup; QPointer holders then read null.
class FormLifetime
{
public:
    static void bury(Form *form);

    // Marks code that pumps events from inside a handler (DoEvents, modal Show).
    class NestedLoop
    {
    public:
        NestedLoop();
        ~NestedLoop();
        NestedLoop(const NestedLoop &) = delete;
        NestedLoop &operator=(const NestedLoop &) = delete;
    };

private:
    static void scheduleReap();
    static void reap();
};
