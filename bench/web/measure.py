#!/usr/bin/env python3
"""The browser build's figures, in headless Chromium with SwiftShader at a phone's 540x1170:

- start-up: navigation to the first presented frame of the game, beside a bare WebGL 2 page that only
  clears (bench/web/bare.html), each from a fresh profile, alternating, median of --runs;
- frame rate of each view: frames shown per second at the display's pace, and frames made per second
  when they are not paced (?uncapped), which is what a frame costs;
- the same views on a phone's screen, 390x844 CSS px at three device pixels per CSS pixel (the page
  draws two of them): frames made per second unpaced, and the share of those that drew a picture;
- the first playable frame on a slow 4G phone (1.6 Mbps down, 150 ms round trips, the processor 4 times
  slower): ms from navigation to the play scene's first frame, with the encoding the page got;
- the idle page's processor: the whole browser's CPU time (every process of its profile) over 10 s of a
  page left alone past the tutorial, as a share of one core;
- transfer size: the build's files compressed with gzip -9, as a server would send them, and with brotli
  (quality 11) where Python's brotli module is installed (Debian's python3-brotli).

Usage: bench/web/measure.py [BUILD_DIR] [--runs N] [--shots DIR]   (BUILD_DIR defaults to build/web; run
scripts/web first). Prints the figures, with the machine's load average (the figures are only comparable
on a quiet machine); --shots saves a picture of each view as it was measured. Exits 1 when a page does
not start.
"""
import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))
from browser_test import Page  # noqa: E402

PLAYER_PAST_TUTORIAL = ('&pref=GuideFinishBool:string=True&pref=FirstGameBool:string=False'
                        '&pref=NulockCabinetBool:string=True'
                        '&pref=CabinetGuideFinishBool:string=True&pref=GameLevel:int=6')
VIEWS = [  # name, address, key that brings the view
    ('wash (fresh start, first guide)', '?seed=1', None),
    ('wash (past the tutorial)', '?seed=1' + PLAYER_PAST_TUTORIAL, None),
    ('disinfection', '?seed=1' + PLAYER_PAST_TUTORIAL, ('2', 'Digit2', 50)),
    ('cabinet', '?seed=1' + PLAYER_PAST_TUTORIAL, ('3', 'Digit3', 51)),
]


def first_presented(base_url, query, expression, timeline=None):
    """ms from navigation to the first presented frame; the page's start-up marks go into timeline."""
    page = Page(base_url)
    try:
        page.open(query)
        ms = page.wait('the first presented frame', lambda: page.js(f'return {expression}'), timeout=60)
        if timeline is not None:
            for label, at in page.js('return window.scullery ? scullery.startup : {}').items():
                timeline.setdefault(label, []).append(at)
        return ms
    finally:
        page.close()


def frame_rate(page, seconds=3.0, counter='framesDrawn'):
    start_frames, start = page.js(f'return scullery.{counter}'), time.time()
    time.sleep(seconds)
    return (page.js(f'return scullery.{counter}') - start_frames) / (time.time() - start)


def browser_cpu_seconds(page):
    """User and system CPU seconds so far of the page's browser (the process of its profile) and of every
    process under it (renderer, GPU, utilities)."""
    needle = f'--user-data-dir={page.profile}'.encode()
    tick = os.sysconf('SC_CLK_TCK')
    parents, seconds, roots = {}, {}, set()
    for pid in os.listdir('/proc'):
        if not pid.isdigit():
            continue
        try:
            with open(f'/proc/{pid}/cmdline', 'rb') as f:
                if needle in f.read().split(b'\0'):
                    roots.add(int(pid))
            with open(f'/proc/{pid}/stat') as f:
                fields = f.read().rsplit(')', 1)[1].split()
        except OSError:
            continue
        parents[int(pid)] = int(fields[1])
        seconds[int(pid)] = (int(fields[11]) + int(fields[12])) / tick

    def under_browser(pid):
        while pid > 1:
            if pid in roots:
                return True
            pid = parents.get(pid, 0)
        return False
    return sum(s for pid, s in seconds.items() if under_browser(pid))


def phone(page):
    page.cdp('Emulation.setDeviceMetricsOverride', {'width': 390, 'height': 844, 'deviceScaleFactor': 3, 'mobile': True})


def press_key(page, key):
    text, code, vk = key
    for kind in ('keyDown', 'keyUp'):
        page.cdp('Input.dispatchKeyEvent', {'type': kind, 'key': text, 'code': code, 'text': text if kind == 'keyDown' else '',
                                            'windowsVirtualKeyCode': vk})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build', nargs='?', default=os.path.join(ROOT, 'build', 'web'))
    parser.add_argument('--runs', type=int, default=3)
    parser.add_argument('--shots', help='folder for a picture of each view')
    options = parser.parse_args()
    shutil.copy(os.path.join(ROOT, 'bench', 'web', 'bare.html'), os.path.join(options.build, 'bench-bare.html'))
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, 'web', 'serve.py'), options.build, '--port', '0'],
                              stdout=subprocess.PIPE, text=True)
    try:
        base = server.stdout.readline().strip()
        print('load average before: %.1f %.1f %.1f' % os.getloadavg())
        bare, game, timeline = [], [], {}
        for _ in range(options.runs):
            bare.append(first_presented(base, 'bench-bare.html', 'window.bare.firstPresentedMs'))
            game.append(first_presented(base, '?seed=1&no-offline', 'scullery.firstPresentedMs', timeline))
        b, g = statistics.median(bare), statistics.median(game)
        print(f'start-up, navigation to first presented frame (median of {options.runs}):')
        print(f'  bare WebGL 2 page  {b:7.0f} ms   {", ".join(f"{x:.0f}" for x in bare)}')
        print(f'  the game           {g:7.0f} ms   {", ".join(f"{x:.0f}" for x in game)}')
        print(f'  ratio              {g / b:7.2f}')
        marks = sorted(timeline.items(), key=lambda item: statistics.median(item[1]))
        print('  the game\'s marks: ' + ', '.join(f'{k} {statistics.median(v):.0f}' for k, v in marks))

        print('frames per second at 540x1170 (SwiftShader): shown at the display\'s pace / made unpaced')
        for number, (name, query, key) in enumerate(VIEWS, 1):
            rates = []
            # Unpaced, every frame is drawn: an unchanged picture is otherwise not drawn again.
            for extra in ('&no-offline', '&no-offline&uncapped&draw-every-frame'):
                page = Page(base)
                try:
                    page.open(query + extra)
                    page.wait_for_play()
                    if key:
                        press_key(page, key)
                        page.run_game_seconds(3.0)
                    rates.append(frame_rate(page, counter='framesPainted' if 'draw-every' in extra else 'framesDrawn'))
                    if options.shots and len(rates) == 1:
                        os.makedirs(options.shots, exist_ok=True)
                        with open(os.path.join(options.shots, f'view{number}.png'), 'wb') as f:
                            f.write(page.screenshot())
                finally:
                    page.close()
            print(f'  {name:34s} {rates[0]:6.1f} / {rates[1]:6.1f}')

        print('frames per second at 390x844, DPR 3 (SwiftShader), every frame drawn: shown at the display\'s pace / made unpaced')
        for name, query, key in VIEWS:
            page = Page(base)
            try:
                phone(page)
                rates = []
                for extra in ('&no-offline&draw-every-frame', '&no-offline&draw-every-frame&uncapped'):
                    page.open(query + extra)
                    page.wait_for_play()
                    if key:
                        press_key(page, key)
                        page.run_game_seconds(3.0)
                    rates.append(frame_rate(page, counter='framesPainted'))
                print(f'  {name:34s} {rates[0]:6.1f} / {rates[1]:6.1f}')
            finally:
                page.close()

        page = Page(base)
        try:
            phone(page)
            page.cdp('Network.enable')
            page.cdp('Network.emulateNetworkConditions', {'offline': False, 'latency': 150,
                                                          'downloadThroughput': 1.6e6 / 8, 'uploadThroughput': 0.75e6 / 8})
            page.cdp('Emulation.setCPUThrottlingRate', {'rate': 4})
            page.open('?seed=1&no-offline')
            page.wait('the first play frame', lambda: page.js('return scullery.startup.first_play_frame'), timeout=120)
            ms = page.js('return scullery.startup.first_play_frame')
            moved = page.js('return performance.getEntriesByType("resource").map(e => [e.name.split("/").pop(), e.transferSize])')
            sent = sum(size for _, size in moved)
            print(f'slow 4G (1.6 Mbps, 150 ms, CPU x4), 390x844 DPR 3: first play frame {ms:.0f} ms after navigation, '
                  f'{sent / 1024:.0f} KiB transferred (' + ', '.join(f'{n} {s / 1024:.0f}' for n, s in moved if s) + ')')
        finally:
            page.close()

        page = Page(base)
        try:
            phone(page)
            page.open('?seed=1&no-offline' + PLAYER_PAST_TUTORIAL)
            page.wait_for_play()
            page.run_game_seconds(6.0)  # past the lively seconds after the last input
            cpu, start = browser_cpu_seconds(page), time.time()
            time.sleep(10.0)
            share = (browser_cpu_seconds(page) - cpu) / (time.time() - start)
            print(f'idle page (past the tutorial, no input, 390x844 DPR 3): {share:.0%} of one core for the whole browser')
        finally:
            page.close()

        try:
            import brotli
        except ImportError:
            brotli = None
        print('transfer size (gzip -9' + (', brotli -q 11' if brotli else '') + '):')
        totals = [0, 0]
        for name in ('index.html', 'page.js', 'scullery.js', 'scullery.wasm', 'scullery.data', 'sw.js',
                     'manifest.webmanifest', 'icon-192.png', 'icon-512.png'):
            with open(os.path.join(options.build, name), 'rb') as f:
                raw = f.read()
            packed = [len(gzip.compress(raw, 9)), len(brotli.compress(raw, quality=11)) if brotli else 0]
            totals = [t + p for t, p in zip(totals, packed)]
            line = f'  {name:22s} {len(raw) / 1024:8.0f} KiB -> {packed[0] / 1024:7.0f} KiB'
            print(line + (f', {packed[1] / 1024:7.0f} KiB' if brotli else ''))
        line = f'  total                  {totals[0] / 1024 / 1024:8.2f} MiB'
        print(line + (f', {totals[1] / 1024 / 1024:.2f} MiB' if brotli else '') + ' compressed')
        print('load average after: %.1f %.1f %.1f' % os.getloadavg())
    finally:
        server.terminate()
        server.wait()
    return 0


if __name__ == '__main__':
    sys.exit(main())
