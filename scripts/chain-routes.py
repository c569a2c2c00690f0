#!/usr/bin/env python3
"""Chains stage route replays into one replay of a whole run.

Each stage script starts a run, sets its stage during the fade and plays from frame 130, the
first play frame. This shifts each script's play inputs to the frame after the previous stage
was left, clips held inputs at the frame its own stage is left, and prints the chained script.

usage: chain-routes.py [--normal] REPLAY_DRIVER DATA_DIR STAGE_SCRIPT... > whole_run.replay

--normal chooses the normal set for the run (the difficulty is set before the second A).
"""
import re
import subprocess
import sys

FIRST_PLAY_FRAME = 130


def parse(path):
    lines = []
    for raw in open(path, encoding='utf-8'):
        text = raw.rstrip('\n')
        body = text.split('#', 1)[0].strip()
        if not body:
            continue
        m = re.match(r'^(\d+)(?:-(\d+))?\s+(.*)$', body)
        if not m:
            sys.exit(f'{path}: cannot read line: {text}')
        first = int(m.group(1))
        last = int(m.group(2)) if m.group(2) else first
        comment = text.split('#', 1)[1].strip() if '#' in text else ''
        lines.append((first, last, m.group(3), comment))
    return lines


def leave_frame(driver, data, path):
    """The frame in which the script's stage is left (the stage changes)."""
    args = []
    for raw in open(path, encoding='utf-8'):
        if raw.startswith('#!args '):
            args += raw[len('#!args '):].split()
    frames = args[args.index('--frames') + 1] if '--frames' in args else '2000'
    out = subprocess.run([driver, '--data', data, '--frames', frames, '--watch', 'scene,stage', path],
                         capture_output=True, text=True, check=True).stdout
    stage = None
    for line in out.splitlines():
        values = dict(kv.split('=', 1) for kv in line.split() if '=' in kv)
        if values.get('scene') != '2':
            continue
        if stage is not None and values['stage'] != stage:
            return int(values['frame'])
        stage = values['stage']
    sys.exit(f'{path}: the stage is never left')


def main():
    args = sys.argv[1:]
    normal = args[:1] == ['--normal']
    if normal:
        args = args[1:]
    driver, data, scripts = args[0], args[1], args[2:]
    entered = FIRST_PLAY_FRAME - 1  # the frame before the first play frame of the stage
    for path in scripts:
        lines = parse(path)
        leave = leave_frame(driver, data, path)
        shift = entered - (FIRST_PLAY_FRAME - 1)
        print(f'# {path.rsplit("/", 1)[-1]}: frames {entered + 1} to {leave + shift}')
        for first, last, what, comment in lines:
            if what.startswith('set stage=') or (first < FIRST_PLAY_FRAME and path != scripts[0]):
                continue
            if first > leave:
                continue
            last = min(last, leave)
            if first >= FIRST_PLAY_FRAME:
                first, last = first + shift, last + shift
            span = f'{first}' if first == last else f'{first}-{last}'
            if normal and path == scripts[0] and first == 2 and what == 'A':
                print('1 set difficulty=1')
            print(f'{span} {what}' + (f'  # {comment}' if comment else ''))
        entered = leave + shift


main()
