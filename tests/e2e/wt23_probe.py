import compositors, harness, subprocess, time, os
s = compositors.Sway()
try:
    p = harness.Program(s, b"Egy\nKetto\nKitartas es batorsag minden nap\n")
    t, d = p.open_settings()
    print("dialog", d.id, d.geometry(), s.focused_window())
    for k in ("Tab", "Tab", "Tab", "Tab"):
        p.key(k); time.sleep(0.3)
    s.screenshot("/tmp/wt23-chooser1.png")
    p.key("space"); time.sleep(1.5)
    s.screenshot("/tmp/wt23-chooser2.png")
    print([ (w.id, w.name()) for w in p.windows()])
    print(open(p.process.log).read()[-1500:])
    p.stop()
finally:
    s.stop()
