#!/usr/bin/env python3
"""Writes the cage pieces (content/art/cages/*.svg): bars, doors, the padlock, the lever, the
rope and its gear, planks, the ice shell, the pit doors and the scissor lift. The metal parts are
drawn pale so each cage kind tints them its own colour; a child should see the dinosaur is locked
in, and that the lever or the rope is the thing to tap (a glowing ring marks it).
Run: python3 tools/companion-rigs/make_cage_art.py
"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, 'content', 'art', 'cages')
LINE = '#2b1a10'


def svg(w, h, body, pivot=None):
    p = f' data-pivot="{pivot}"' if pivot else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"{p}>\n{body}</svg>\n')


def bars(w, h, n, thick=16):
    step = (w - 40) / (n - 1)
    return ''.join(f'  <rect x="{20 + i * step - thick / 2:.1f}" y="14" width="{thick}" height="{h - 28}" '
                   f'rx="{thick / 2}" fill="#f5f5f4" stroke="{LINE}" stroke-width="6"/>\n'
                   for i in range(n))


PIECES = {
    # The cage: a roof and a floor joined by bars (420 x 300), drawn over the dinosaur.
    'cage_bars': svg(420, 300,
                     bars(420, 300, 6) +
                     f'  <rect x="4" y="4" width="412" height="34" rx="14" fill="#e7e5e4" stroke="{LINE}" stroke-width="7"/>\n'
                     f'  <rect x="4" y="262" width="412" height="34" rx="14" fill="#e7e5e4" stroke="{LINE}" stroke-width="7"/>\n'),
    # Behind the dinosaur: a dim back wall so the cage reads as a box.
    'cage_back': svg(400, 260, f'  <rect x="0" y="0" width="400" height="260" rx="20" fill="#78716c" opacity="0.45"/>\n'),
    # The door: a frame with three bars, hinged at its left.
    'cage_door': svg(120, 240,
                     f'  <rect x="6" y="6" width="108" height="228" rx="18" fill="none" stroke="#f5f5f4" stroke-width="18"/>\n'
                     f'  <rect x="6" y="6" width="108" height="228" rx="18" fill="none" stroke="{LINE}" stroke-width="5"/>\n'
                     + ''.join(f'  <rect x="{x}" y="14" width="14" height="212" rx="7" fill="#f5f5f4" stroke="{LINE}" stroke-width="5"/>\n'
                               for x in (34, 72)), pivot="0.05 0.5"),
    'lock_body': svg(80, 70, f'  <rect x="4" y="4" width="72" height="62" rx="16" fill="#facc15" stroke="{LINE}" stroke-width="6"/>\n'
                     f'  <circle cx="40" cy="30" r="9" fill="{LINE}"/><rect x="36" y="32" width="8" height="20" rx="3" fill="{LINE}"/>\n'),
    'lock_shackle': svg(70, 60, f'  <path d="M12 58 L 12 30 C 12 4, 58 4, 58 30 L 58 58" fill="none" stroke="{LINE}" stroke-width="18" stroke-linecap="round"/>\n'
                        f'  <path d="M12 58 L 12 30 C 12 4, 58 4, 58 30 L 58 58" fill="none" stroke="#a8a29e" stroke-width="8" stroke-linecap="round"/>\n'),
    # The lever: a box on the ground and a bar with a red knob, pivot at the bar's foot.
    'lever_base': svg(140, 90, f'  <rect x="6" y="10" width="128" height="76" rx="20" fill="#a16207" stroke="{LINE}" stroke-width="7"/>\n'
                      f'  <rect x="50" y="4" width="40" height="26" rx="10" fill="#57534e" stroke="{LINE}" stroke-width="6"/>\n'),
    'lever_bar': svg(60, 180, f'  <rect x="20" y="40" width="20" height="136" rx="10" fill="#d6d3d1" stroke="{LINE}" stroke-width="6"/>\n'
                     f'  <circle cx="30" cy="32" r="26" fill="#ef4444" stroke="{LINE}" stroke-width="7"/>\n'
                     f'  <circle cx="22" cy="24" r="7" fill="#fecaca"/>\n', pivot="0.5 0.03"),
    # The glow that says "tap me": a soft ring (pulsed by a tween in the content).
    'tap_ring': svg(160, 160, f'  <circle cx="80" cy="80" r="62" fill="#fde047" opacity="0.5"/>\n'
                    f'  <circle cx="80" cy="80" r="66" fill="none" stroke="#ffffff" stroke-width="12"/>\n'
                    f'  <circle cx="80" cy="80" r="74" fill="none" stroke="#f59e0b" stroke-width="4"/>\n'),
    'rope': svg(24, 100, f'  <rect x="4" y="0" width="16" height="100" rx="8" fill="#d97706" stroke="{LINE}" stroke-width="4"/>\n'
                + ''.join(f'  <path d="M5 {y} L 19 {y + 10}" stroke="#92400e" stroke-width="4"/>\n' for y in range(8, 92, 20)),
                pivot="0.5 1"),
    'rope_short': svg(24, 65, f'  <rect x="4" y="0" width="16" height="65" rx="8" fill="#d97706" stroke="{LINE}" stroke-width="4"/>\n',
                      pivot="0.5 1"),
    'rope_handle': svg(90, 90, f'  <circle cx="45" cy="45" r="34" fill="none" stroke="{LINE}" stroke-width="22"/>\n'
                       f'  <circle cx="45" cy="45" r="34" fill="none" stroke="#f59e0b" stroke-width="12"/>\n'),
    'gear': svg(160, 160, ''.join(
        f'  <rect x="68" y="2" width="24" height="40" rx="6" fill="#f5f5f4" stroke="{LINE}" stroke-width="5" transform="rotate({a} 80 80)"/>\n'
        for a in range(0, 360, 45)) +
        f'  <circle cx="80" cy="80" r="56" fill="#f5f5f4" stroke="{LINE}" stroke-width="7"/>\n'
        f'  <circle cx="80" cy="80" r="16" fill="#78716c" stroke="{LINE}" stroke-width="5"/>\n'),
    'plank': svg(60, 260, f'  <rect x="6" y="6" width="48" height="248" rx="14" fill="#b45309" stroke="{LINE}" stroke-width="6"/>\n'
                 f'  <path d="M20 40 L 22 200" stroke="#92400e" stroke-width="5" stroke-linecap="round"/>\n'
                 f'  <circle cx="30" cy="30" r="5" fill="{LINE}"/><circle cx="30" cy="230" r="5" fill="{LINE}"/>\n'),
    'beam': svg(440, 50, f'  <rect x="4" y="4" width="432" height="42" rx="16" fill="#92400e" stroke="{LINE}" stroke-width="6"/>\n'),
    'ice_shell': svg(360, 280, f'  <path d="M40 270 L 10 120 L 70 20 L 200 6 L 320 40 L 350 160 L 320 270 Z" fill="#bae6fd" opacity="0.72" stroke="#0ea5e9" stroke-width="8" stroke-linejoin="round"/>\n'
                     f'  <path d="M80 60 L 130 40 M 260 70 L 300 110" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>\n'),
    'ice_chunk': svg(90, 80, f'  <path d="M8 70 L 14 16 L 60 6 L 84 40 L 66 74 Z" fill="#e0f2fe" stroke="#0ea5e9" stroke-width="6" stroke-linejoin="round"/>\n'),
    'pit_door': svg(600, 60, f'  <rect x="4" y="4" width="592" height="52" rx="14" fill="#94a3b8" stroke="{LINE}" stroke-width="7"/>\n'
                    + ''.join(f'  <circle cx="{x}" cy="30" r="6" fill="#475569"/>\n' for x in range(40, 580, 80))),
    'scissor_bar': svg(420, 36, f'  <rect x="4" y="4" width="412" height="28" rx="14" fill="#cbd5e1" stroke="{LINE}" stroke-width="6"/>\n'
                       f'  <circle cx="210" cy="18" r="7" fill="#475569"/>\n'),
    'lift_board': svg(460, 50, f'  <rect x="4" y="4" width="452" height="42" rx="14" fill="#64748b" stroke="{LINE}" stroke-width="6"/>\n'),
    'gate_wing': svg(90, 300, f'  <rect x="6" y="6" width="78" height="288" rx="20" fill="#fb923c" stroke="{LINE}" stroke-width="7"/>\n'
                     + ''.join(f'  <rect x="20" y="{y}" width="50" height="12" rx="6" fill="#c2410c"/>\n' for y in range(40, 280, 50)),
                     pivot="0.5 0.05"),
    'post': svg(60, 360, f'  <rect x="6" y="6" width="48" height="348" rx="18" fill="#78716c" stroke="{LINE}" stroke-width="7"/>\n'),
}


def main():
    os.makedirs(ART, exist_ok=True)
    for name, text in PIECES.items():
        with open(os.path.join(ART, f'{name}.svg'), 'w') as f:
            f.write(text)


if __name__ == '__main__':
    main()
