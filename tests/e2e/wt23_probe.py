import sys, time
import compositors, harness
from test_desktop import Editor
scale = int(sys.argv[1])
s = compositors.Sway(scale=scale)
try:
    editor = Editor(s)
    p = harness.Program(s, "Kitartás és bátorság: minden nap egy kicsit jobban megy.\n".encode())
    editor.take_keyboard()
    s.type("kitartas es batorsag ")
    t0 = time.monotonic()
    while time.monotonic() - t0 < 40:
        t = s.find_ticker()
        if t and t[:2] != (192, 500):
            s.screenshot(f"/tmp/wt23-hungarian-scale{scale}.png")
            print("ticker at", t, "editor has keyboard:", editor.has_keyboard(), "typed:", repr(editor.text()))
            break
    p.stop(); editor.stop()
finally:
    s.stop()
