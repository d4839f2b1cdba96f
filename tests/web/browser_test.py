#!/usr/bin/env python3
"""The browser build played in headless Chromium, through real touch and mouse events on the page's canvas.

Usage: browser_test.py BUILD_DIR [--shots DIR] [--only NAME ...]
Serves BUILD_DIR (scripts/web's output) on 127.0.0.1, opens it at a phone's size (540x1170) and plays the
first wash and a disinfection as a player does; checks the picture's colours; reloads the page and checks
that gold and the cabinet came back; runs an automation script through the page's address; starts the
game again with the network gone (the offline copy); loses and restores the WebGL context; kills the
browser soon after a purchase; turns the phone sideways; cancels a touch; clears the site's storage while
the game runs; and checks what the server sends compressed. Prints one line per case and 'browser: N
passed, M failed'; exits 1 when any case failed or the browser could not be started.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The PNG reader is shared with the gallery's squeezer.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'lib'))
from png_pixels import read_png  # noqa: E402

WIDTH, HEIGHT = 540, 1170
PANEL = 'RFramework/UGUI/UIRoot/MainWindow/Panel/'
WASHER = 'WashArea/Washers/Washer1'


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Page:
    """One Chromium with a fresh profile, at a phone's size, with touch."""

    def __init__(self, base_url, profile=None):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.base_url = base_url
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix='scullery-chromium-')
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which('chromium') or '/usr/bin/chromium'
        flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--no-first-run', '--no-default-browser-check', f'--window-size={WIDTH},{HEIGHT}',
                 f'--user-data-dir={self.profile}']
        if os.geteuid() == 0:
            flags.append('--no-sandbox')  # Chromium's sandbox refuses to run as root
        for flag in flags:
            options.add_argument(flag)
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        driver_path = shutil.which('chromedriver') or '/usr/bin/chromedriver'
        self.driver = webdriver.Chrome(service=Service(driver_path), options=options)
        self.emulate_phone()

    def emulate_phone(self):
        """The phone's size and touch, for the current tab (each tab has its own)."""
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': WIDTH, 'height': HEIGHT, 'deviceScaleFactor': 1, 'mobile': True})
        self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def close(self):
        self.driver.quit()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def kill(self):
        """The browser dies at once (SIGKILL), as when a phone's system ends it: no pagehide, no unload."""
        needle = f'--user-data-dir={self.profile}'.encode()
        for pid in os.listdir('/proc'):
            if not pid.isdigit():
                continue
            try:
                with open(f'/proc/{pid}/cmdline', 'rb') as f:
                    args = f.read().split(b'\0')
            except OSError:
                continue
            # The browser's own process: its children go with it.
            if needle in args and not any(a.startswith(b'--type=') for a in args):
                os.kill(int(pid), signal.SIGKILL)
        try:
            self.driver.service.stop()
        except Exception:
            pass

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, query):
        self.driver.get(self.base_url + query)

    def wait(self, what, condition, timeout=60.0):
        end = time.time() + timeout
        while time.time() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        raise Failure(f'timed out after {timeout:.0f} s waiting for {what}')

    def exit_status(self):
        return self.js('return window.scullery ? window.scullery.exitStatus : null')

    def dump(self):
        return self.js('return scullery.dump()')

    def game_time(self):
        return self.dump()['time']

    def wait_for_play(self):
        """Until the play scene runs and its opening moves (baskets rolling in) are over."""
        def playing():
            status = self.exit_status()
            if status is not None:
                raise Failure(f'the game stopped with {status}: {self.log_tail()}')
            ready = self.js('return !!(window.scullery && scullery.framesDrawn > 2 && window._scullery_web_dump)')
            return ready and self.dump()['scene'] == 'GameStart'
        self.wait('the play scene', playing)
        start = self.game_time()
        self.wait('the opening', lambda: self.game_time() > start + 2.5)

    def run_game_seconds(self, seconds):
        start = self.game_time()
        self.wait(f'{seconds} s of play', lambda: self.game_time() >= start + seconds, timeout=30 + seconds * 4)

    def point(self, path):
        p = self.js('return scullery.pressPoint(arguments[0])', path)
        check('error' not in p, f'no finger can press {path}: {p.get("error")}')
        return p['x'], p['y']

    def frames(self, n=2):
        start = self.js('return scullery.framesDrawn')
        self.wait(f'{n} frames', lambda: self.js('return scullery.framesDrawn') >= start + n)

    def touch(self, path, end='touchEnd'):
        """A finger's tap: touchstart, a frame or two, touchend (or touchcancel), at the object's point."""
        self.touch_at(*self.point(path), end=end)

    def touch_at(self, x, y, end='touchEnd'):
        self.cdp('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y, 'id': 1}]})
        self.frames(2)
        self.cdp('Input.dispatchTouchEvent', {'type': end, 'touchPoints': []})
        self.frames(2)

    def stored_prefs(self):
        """The preference entries in the browser's storage (IndexedDB), name -> value."""
        return self.driver.execute_async_script("""
            var done = arguments[0], request = indexedDB.open('scullery-prefs');
            request.onsuccess = function() {
              var db = request.result;
              if (!db.objectStoreNames.contains('entries')) { db.close(); done({}); return; }
              var table = db.transaction('entries').objectStore('entries');
              var keys = table.getAllKeys(), values = table.getAll();
              values.onsuccess = function() {
                var out = {};
                keys.result.forEach(function(k, i) { out[k] = values.result[i]; });
                db.close();
                done(out);
              };
            };
            request.onerror = function() { done({error: String(request.error)}); };""")

    def shown(self, element_id):
        return self.js('var e = document.getElementById(arguments[0]); return !!e && !e.hidden && '
                       'getComputedStyle(e).display !== "none"', element_id)

    def keep_shot(self, state, name):
        if state.get('shots'):
            with open(os.path.join(state['shots'], name), 'wb') as f:
                f.write(self.screenshot())

    def click(self, path):
        """The mouse's tap with the left button."""
        x, y = self.point(path)
        self.cdp('Input.dispatchMouseEvent', {'type': 'mouseMoved', 'x': x, 'y': y})
        self.cdp('Input.dispatchMouseEvent',
                 {'type': 'mousePressed', 'x': x, 'y': y, 'button': 'left', 'buttons': 1, 'clickCount': 1})
        self.frames(2)
        self.cdp('Input.dispatchMouseEvent',
                 {'type': 'mouseReleased', 'x': x, 'y': y, 'button': 'left', 'buttons': 0, 'clickCount': 1})
        self.frames(2)

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

    def log_tail(self):
        return ' | '.join(self.js('return window.scullery ? scullery.stderr.slice(-3) : []') or [])


def cabinet_pieces(dump):
    return sum(b['count'] for b in dump['rails']['cabinet'])


def washer(dump):
    return next(w for w in dump['washers'] if w['path'] == WASHER)


def first_port(dump):
    return next(p for p in dump['ports'] if p['line'] == 1 and p['index'] == 0)


def colour_share(png, box, test):
    """The share of the pixels in box (x0, y0, x1, y1) whose (r, g, b) passes the test, every second pixel."""
    width, height, rows, channels = png
    x0, y0, x1, y1 = box
    hits = total = 0
    for y in range(y0, min(y1, height), 2):
        row = rows[y]
        for x in range(x0, min(x1, width), 2):
            i = x * channels
            total += 1
            hits += bool(test(row[i], row[i + 1], row[i + 2]))
    return hits / max(total, 1)


def case_first_wash_and_disinfection(page, state):
    # The cabinet is open from the start, so the collected piece is kept in the save for the reload case.
    page.open('?seed=1&pref=NulockCabinetBool:string=True')
    page.wait_for_play()
    check(page.dump()['guide']['id'] == 101, 'a first start shows the first guide')
    page.touch(WASHER)
    page.wait('the wash', lambda: washer(page.dump())['state'] == 'done')
    page.touch(WASHER)
    page.click(PANEL + 'DisinRightBtn')
    page.run_game_seconds(2.5)
    check(page.dump()['view'] == 2, 'the view moved to the disinfection area')
    port = first_port(page.dump())['path']
    page.touch(port)
    check(first_port(page.dump())['state'] == 'disinfecting', 'the pressed port took a piece')
    page.wait('the disinfection', lambda: first_port(page.dump())['state'] == 'done')
    gold_before = page.dump()['prefs']['GoldNum']
    page.click(port)
    page.run_game_seconds(1.5)
    after = page.dump()
    check(after['prefs']['GoldNum'] > gold_before, f'collecting pays gold ({gold_before} -> {after["prefs"]["GoldNum"]})')
    check(cabinet_pieces(after) == 1, 'the collected piece waits on the cabinet rail')
    # The game logs each collected piece's look at error level, on the desktop too; nothing else may be there.
    check(all(e.isdigit() for e in after['errors']), f'no errors: {after["errors"]}')
    check(after['haptics'] > 0, 'the taps gave haptic pulses')
    state['gold'] = after['prefs']['GoldNum']
    state['shot'] = page.screenshot()
    state['bars'] = [page.point(PANEL + name) for name in ('SettingBtn', 'WashBtn')]


def case_screenshot_colours(page, state):
    check('shot' in state, 'needs the first case')
    png = read_png(state['shot'])
    check((png[0], png[1]) == (WIDTH, HEIGHT), f'the screenshot is {png[0]}x{png[1]}')
    if state.get('shots'):
        with open(os.path.join(state['shots'], 'browser_disinfection.png'), 'wb') as f:
            f.write(state['shot'])
    # The disinfection area is drawn (not the page's plain blue, not black); the guide's mask darkens it
    # but for the hole; the heads-up bar's gold coin shows at the top left, the guide's light card below.
    everything = (0, 0, WIDTH, HEIGHT)
    plain_page = colour_share(png, everything, lambda r, g, b: abs(r - 140) < 6 and abs(g - 194) < 6 and abs(b - 237) < 6)
    check(plain_page < 0.5, f'{plain_page:.0%} of the picture is the page background: the scene is not drawn')
    black = colour_share(png, everything, lambda r, g, b: r + g + b < 24)
    check(black < 0.2, f'{black:.0%} of the picture is black')
    coin = colour_share(png, (0, 0, WIDTH // 4, HEIGHT // 12), lambda r, g, b: r >= g > b + 15 and r > b + 25)
    check(coin > 0.02, f'no gold coin colour at the top left ({coin:.1%})')
    card = colour_share(png, (0, HEIGHT * 2 // 3, WIDTH, HEIGHT), lambda r, g, b: r > 240 and g > 230 and b > 200)
    check(card > 0.05, f'no light guide card in the lower third ({card:.1%})')


def case_reload_keeps_progress(page, state):
    check('gold' in state, 'needs the first case')
    # Reloading unloads the page (pagehide saves, as quitting does); the new page reads both stores back,
    # even where the player's folder is read before the module is ready (a slow phone).
    page.open('?seed=1&slow-compile=1500')
    page.wait_for_play()
    dump = page.dump()
    check(dump['prefs']['GoldNum'] == state['gold'], f'gold came back: {dump["prefs"]["GoldNum"]} vs {state["gold"]}')
    check(dump['prefs']['GuideId'] > 101, 'the tutorial goes on from where it was')
    check(cabinet_pieces(dump) == 1, f'the saved cabinet came back: {dump["rails"]["cabinet"]}')
    # The desktop's keys and types, one entry each, under the names local storage had.
    stored = page.stored_prefs()
    pair = [stored.get('scullery.prefs:GoldNum'), stored.get('scullery.prefs:NulockCabinetBool')]
    check(pair == [f'i:{state["gold"]}', 's:True'], f'the store holds the desktop\'s keys and types: {pair}')


def case_safe_area_keeps_the_bars_clear(page, state):
    check('bars' in state, 'needs the first case')
    # A phone's notch and home bar, as the page's env(safe-area-inset-*) gives them.
    page.cdp('Emulation.setSafeAreaInsetsOverride', {'insets': {'top': 60, 'bottom': 50}})
    try:
        page.open('?seed=1')
        page.wait_for_play()
        page.click(PANEL + 'DisinRightBtn')
        page.run_game_seconds(2.5)
        (top_x, top_y), (bottom_x, bottom_y) = [page.point(PANEL + n) for n in ('SettingBtn', 'WashBtn')]
    finally:
        page.cdp('Emulation.setSafeAreaInsetsOverride', {'insets': {}})
    (_, top_before), (_, bottom_before) = state['bars']
    check(top_y > top_before + 20, f'the top bar moved below the notch: y {top_before:.0f} -> {top_y:.0f}')
    check(bottom_y < bottom_before - 20, f'the bottom bar moved above the home bar: y {bottom_before:.0f} -> {bottom_y:.0f}')


def case_pixel_ratio_and_rotation(page, state):
    # A phone's screen: two device pixels per CSS pixel, then turned to landscape and back.
    def metrics(width, height, ratio):
        page.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': True})
    metrics(WIDTH, HEIGHT, 2)
    try:
        page.open('?seed=1')
        page.wait_for_play()
        size = page.js('return [Module.canvas.width, Module.canvas.height]')
        check(size == [2 * WIDTH, 2 * HEIGHT] or slower_device(size, WIDTH, HEIGHT),
              f'the canvas has the device\'s pixels: {size}')
        page.touch(PANEL + 'SettingBtn')
        page.run_game_seconds(0.5)
        check(page.dump()['windows']['SettingWindow']['open'], 'a touch at two pixels per point hits its button')
        metrics(HEIGHT, WIDTH, 2)
        page.wait('the canvas to turn', lambda: page.js('return Module.canvas.width') == 2 * HEIGHT, timeout=10)
        check(page.exit_status() is None and page.dump()['errors'] == [], 'the game lives on in landscape')
    finally:
        metrics(WIDTH, HEIGHT, 1)
    # At three device pixels per CSS pixel the drawing buffer stays at two: what a software renderer draws
    # at a phone's frame rate.
    metrics(390, 844, 3)
    try:
        page.wait('the canvas at a phone\'s size', lambda: page.js('return [Module.canvas.width, Module.canvas.height]') == [780, 1688]
                  or slower_device(page.js('return [Module.canvas.width, Module.canvas.height]'), 390, 844), timeout=10)
        page.run_game_seconds(0.5)
    finally:
        metrics(WIDTH, HEIGHT, 1)


def slower_device(size, width, height):
    """The drawing buffer a device too slow for two pixels per CSS pixel steps down to (one and a half at
    least, the screen's shape kept): this machine under load may be one."""
    ratio = size[0] / width
    return 1.5 <= ratio < 2 and abs(size[1] - round(height * ratio)) <= 1


def case_phone_turned_sideways(page, state):
    # A phone held sideways pauses behind a screen asking for it to be turned; upright, the game goes on.
    # A desktop browser (no touch) keeps the column at any shape.
    def metrics(width, height, ratio, mobile=True):
        page.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': mobile})
    metrics(390, 844, 3)
    try:
        page.open('?seed=1')
        page.wait_for_play()
        page.keep_shot(state, 'browser_portrait_wash_390x844.png')
        check(not page.shown('turn'), 'no turn screen upright')
        before = washer(page.dump())['state']
        metrics(844, 390, 3)
        try:
            page.wait('the turn screen', lambda: page.shown('turn'), timeout=10)
        except Failure as e:
            raise Failure(f'{e}: ' + str(page.js('return {w: innerWidth, h: innerHeight, coarse: matchMedia("(pointer: coarse)").matches, '
                                                 'fine: matchMedia("(hover: hover) and (pointer: fine)").matches, '
                                                 'touch: navigator.maxTouchPoints, sideways: scullery.sideways}')))
        page.frames(3)
        page.keep_shot(state, 'browser_turn_screen_844x390.png')
        start = page.game_time()
        page.touch_at(422, 200)  # wherever a finger lands, the game does not hear it
        page.frames(20)
        check(page.game_time() == start, f'the game stands still behind the turn screen ({start} -> {page.game_time()})')
        metrics(390, 844, 3)
        page.wait('the turn screen to go', lambda: not page.shown('turn'), timeout=10)
        page.run_game_seconds(0.5)
        check(washer(page.dump())['state'] == before, 'nothing was pressed while sideways')
        page.touch(WASHER)
        page.wait('a wash upright again', lambda: washer(page.dump())['state'] != before, timeout=10)
        # A desktop browser: a mouse and no touch, in a wide window.
        page.cdp('Emulation.setTouchEmulationEnabled', {'enabled': False})
        metrics(1200, 700, 1, mobile=False)
        page.open('?seed=1')
        page.wait_for_play()
        check(not page.shown('turn'), 'a desktop browser shows the column, not the turn screen')
    finally:
        page.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        metrics(WIDTH, HEIGHT, 1)


def case_hidden_page_pauses_and_saves(page, state):
    # Another app in front: the page is hidden and gets no more frames, so the save must happen at once.
    page.open('?seed=1')
    page.wait_for_play()
    # Read in the same turn as the event, with no journal left from before: the write to IndexedDB that
    # follows may complete (and drop the journal) a moment later.
    saved = page.js("""
        Object.keys(localStorage).filter(k => k.startsWith("scullery.journal:")).forEach(k => localStorage.removeItem(k));
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
        document.dispatchEvent(new Event('visibilitychange'));
        return localStorage.getItem("scullery.journal:/data/game_SaveGame/Inventory.txt");""")
    check(saved, 'hiding the page saved the cabinet at once (kept for a tab that closes now)')
    page.js("""
        delete document.hidden; delete document.visibilityState;
        document.dispatchEvent(new Event('visibilitychange'));""")
    page.run_game_seconds(1.0)
    check(page.exit_status() is None, 'the game plays on once the page is shown again')


def case_second_tab_waits_for_the_first(page, state):
    page.open('?seed=1')
    page.wait_for_play()
    first = page.driver.current_window_handle
    page.driver.switch_to.new_window('tab')
    second = page.driver.current_window_handle
    page.emulate_phone()
    page.open('?seed=1')
    page.wait('the second tab to wait', lambda: page.js('return !!(window.scullery && scullery.waitingForOtherTab)'), timeout=30)
    text = page.js('return document.getElementById("message").textContent')
    check('already open in another tab' in text and 'reload' not in text,
          f'the second tab says why it waits, with no reload to ask for: {text!r}')
    time.sleep(1.0)
    check(page.js('return scullery.framesDrawn') == 0 and not page.js('return scullery.startup.first_frame'),
          'the second tab runs no game while the first plays')
    page.driver.switch_to.window(first)
    check(page.exit_status() is None, 'the first tab plays on')
    page.driver.close()
    page.driver.switch_to.window(second)
    page.wait_for_play()  # by itself, once the first one closed
    page.touch(WASHER)
    check(page.exit_status() is None, 'the second tab plays')


def case_script_through_the_address(page, state):
    # The same script commands as the desktop's --script: presses through the event system, a dump file.
    page.open('?seed=3&script=automation_probe.txt&slow-compile=1500')  # the script comes first
    page.wait('the script', lambda: page.exit_status() is not None, timeout=120)
    check(page.exit_status() == 0, f'the script ran to its end: {page.log_tail()}')
    import json
    raw = page.js('var b = scullery.readFile("/probe.json"); return b && Array.from(b)')
    check(raw, 'the script wrote its dump')
    dump = json.loads(bytes(raw).decode())
    check(dump['view'] == 2, 'the script switched the view with a key press')
    bad = page.js('return scullery.stderr.join("\\n")')
    check('script' not in bad, f'no script errors: {bad}')


def case_offline_start(page, state):
    # Installable: a manifest for a portrait app with its icons, and once opened, the page starts with no
    # network at all (the service worker serves the whole build). Both come once the first frame is up.
    page.open('?seed=1')
    page.wait('the manifest', lambda: page.js('return !!document.querySelector("link[rel=manifest]")'), timeout=60)
    manifest = page.driver.execute_async_script(
        'var done = arguments[0]; fetch(document.querySelector("link[rel=manifest]").href)'
        '.then(r => r.json()).then(done, e => done({error: String(e)}))')
    check(manifest.get('orientation') == 'portrait', f'the manifest asks for portrait: {manifest}')
    for icon in manifest['icons']:
        size = page.driver.execute_async_script(
            'var done = arguments[1], img = new Image(); img.onload = () => done([img.width, img.height]);'
            'img.onerror = () => done(null); img.src = arguments[0];', icon['src'])
        check(size and '%dx%d' % tuple(size) == icon['sizes'], f'the icon {icon["src"]} is {size}, not {icon["sizes"]}')
        if 'maskable' in icon.get('purpose', ''):
            # A launcher may cut the icon down to the circle of 80% of its side: nothing but the
            # background lies outside it.
            with urllib.request.urlopen(page.base_url + icon['src']) as response:
                width, height, rows, channels = read_png(response.read())
            outside = [(x, y) for y in range(0, height, 2) for x in range(0, width, 2)
                       if (x + 0.5 - width / 2) ** 2 + (y + 0.5 - height / 2) ** 2 > (0.4 * width) ** 2
                       and tuple(rows[y][x * channels:x * channels + 3]) != (140, 194, 237)]
            check(not outside, f'the maskable icon reaches past its safe circle at {outside[:3]}')
    check(manifest.get('id') and manifest.get('screenshots'), f'the manifest names its id and screenshots: {manifest}')
    page.wait('the offline copy', lambda: page.js(
        'return navigator.serviceWorker && navigator.serviceWorker.controller !== null'), timeout=60)
    page.cdp('Network.enable')
    page.cdp('Network.emulateNetworkConditions',
             {'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
    try:
        page.open('?seed=1')
        page.wait_for_play()
    finally:
        page.cdp('Network.emulateNetworkConditions',
                 {'offline': False, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})


def case_damaged_store_is_kept_aside(page, state):
    # An entry the game did not write: the store is moved aside whole, reported, and a new game begins.
    page.open('?seed=1')
    page.wait_for_play()
    page.driver.get(page.base_url + 'manifest.webmanifest')  # no game running to write over the entry
    page.driver.execute_async_script("""
        var done = arguments[0], request = indexedDB.open('scullery-prefs');
        request.onsuccess = function() {
          var tx = request.result.transaction('entries', 'readwrite');
          tx.objectStore('entries').put('x:not a number', 'scullery.prefs:GoldNum');
          tx.oncomplete = function() { request.result.close(); done(); };
        };""")
    page.open('?seed=1')
    page.wait_for_play()
    dump = page.dump()
    check(any('is not readable' in e for e in dump['errors']), f'the damaged store is reported: {dump["errors"]}')
    check(dump['prefs']['GoldNum'] == 0, 'a new game begins')
    page.wait('the move aside to be stored', lambda: page.js('return scullery.prefsPending') == 0, timeout=10)
    aside = [k for k in page.stored_prefs() if k.startswith('scullery.prefs.corrupt-')]
    check(any(k.endswith(':GoldNum') for k in aside), f'the old entries are kept aside: {aside}')


def lose_context(page):
    page.js('window.sculleryLoseContext = Module.canvas.getContext("webgl2").getExtension("WEBGL_lose_context");'
            'sculleryLoseContext.loseContext();')
    page.wait('the context to be lost', lambda: page.js('return scullery.contextLost'), timeout=10)


def case_lost_context_comes_back(page, state):
    # A phone under memory pressure takes the game's WebGL context away, and gives it back.
    page.open('?seed=1')
    page.wait_for_play()
    before = washer(page.dump())['state']
    lose_context(page)
    page.frames(5)
    painted, start = page.js('return scullery.framesPainted'), page.game_time()
    page.touch(WASHER)  # a tap on a game no one can see starts nothing
    page.frames(10)
    check(washer(page.dump())['state'] == before, 'a tap while the picture is lost pressed nothing')
    check(page.game_time() == start, 'the game stands still while its picture is lost')
    check(page.js('return scullery.framesPainted') == painted, 'nothing is drawn into a lost context')
    check(not page.shown('lost'), 'the reload screen waits a few seconds for the context to come back')
    page.js('sculleryLoseContext.restoreContext()')
    page.wait('the picture to come back', lambda: page.js(
        'return !scullery.contextLost && scullery.framesPainted > arguments[0]', painted), timeout=10)
    page.frames(3)
    shot = page.screenshot()
    if state.get('shots'):
        with open(os.path.join(state['shots'], 'browser_context_restored.png'), 'wb') as f:
            f.write(shot)
    png = read_png(shot)
    everything = (0, 0, png[0], png[1])
    plain_page = colour_share(png, everything, lambda r, g, b: abs(r - 140) < 6 and abs(g - 194) < 6 and abs(b - 237) < 6)
    check(plain_page < 0.5, f'{plain_page:.0%} of the picture is the page background after the restore')
    card = colour_share(png, everything, lambda r, g, b: r > 240 and g > 230 and b > 200)
    check(card > 0.05, f'the guide\'s card (text on a texture) is drawn again ({card:.1%})')
    page.touch(WASHER)
    page.wait('a wash after the restore', lambda: washer(page.dump())['state'] != before, timeout=10)
    check(page.dump()['errors'] == [], f'no renderer errors: {page.dump()["errors"]}')


def case_lost_context_offers_a_reload(page, state):
    # No restore comes: a screen says so, and its button reloads the game with the progress kept.
    page.open('?seed=1')
    page.wait_for_play()
    page.touch(WASHER)
    page.wait('the wash', lambda: washer(page.dump())['state'] == 'done')
    page.touch(WASHER)
    page.run_game_seconds(1.0)
    guide = page.dump()['prefs']['GuideId']
    check(guide > 101, 'the tutorial moved on')
    lose_context(page)
    page.wait('the reload screen', lambda: page.shown('lost'), timeout=10)
    page.keep_shot(state, 'browser_context_lost_reload.png')
    box = page.js('var r = document.getElementById("lost-reload").getBoundingClientRect();'
                  'return [r.left + r.width / 2, r.top + r.height / 2, r.height]')
    check(box[2] >= 48, f'the reload button is a finger\'s size ({box[2]:.0f} CSS px high)')
    page.cdp('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': box[0], 'y': box[1], 'id': 1}]})
    page.cdp('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
    page.wait('the new page', lambda: page.js('return !document.getElementById("lost") || '
                                              'document.getElementById("lost").hidden && !scullery.contextLost'), timeout=20)
    page.wait_for_play()
    check(page.dump()['prefs']['GuideId'] == guide, f'the reload kept the tutorial at {guide}')


def case_killed_browser_keeps_a_purchase(page, state):
    # The phone's system kills the browser two seconds after the player bought a washer: the purchase is
    # there at the next start. Its own browser, so that only it is killed.
    profile = tempfile.mkdtemp(prefix='scullery-chromium-kill-')
    try:
        doomed = Page(page.base_url, profile)
        try:
            doomed.open('?seed=1&pref=GoldNum:int=5000')
            doomed.wait_for_play()
            second = next(w for w in doomed.dump()['washers'] if w['path'].endswith('Washer2'))
            check(second['locked'], 'the second washer starts locked')
            x, y = doomed.point(second['path'])
            doomed.cdp('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y, 'id': 1}]})
            doomed.run_game_seconds(2.3)  # a purchase is a two-second hold
            doomed.cdp('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
            doomed.frames(3)
            bought = doomed.dump()
            now = next(w for w in bought['washers'] if w['path'] == second['path'])
            check(not now['locked'], 'the hold bought the washer')
            gold = bought['prefs']['GoldNum']
            check(gold < 5000, f'the washer was paid for ({gold})')
            time.sleep(2.0)
        finally:
            doomed.kill()
        again = Page(page.base_url, profile)
        try:
            again.open('?seed=1')
            again.wait_for_play()
            dump = again.dump()
            kept = next(w for w in dump['washers'] if w['path'] == second['path'])
            check(not kept['locked'] and dump['prefs']['GoldNum'] == gold,
                  f'the purchase survived the kill: locked {kept["locked"]}, gold {dump["prefs"]["GoldNum"]} (was {gold})')
        finally:
            again.close()
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def case_cancelled_touch_presses_nothing(page, state):
    # The system takes a touch on the gear for its own top-edge swipe: the touch is cancelled, and the
    # settings stay closed; the same touch ended opens them.
    page.open('?seed=1')
    page.wait_for_play()
    page.touch(PANEL + 'SettingBtn', end='touchCancel')
    page.run_game_seconds(0.5)
    check(not page.dump()['windows'].get('SettingWindow', {}).get('open'), 'a cancelled touch opened the settings')
    page.touch(PANEL + 'SettingBtn')
    page.run_game_seconds(0.5)
    check(page.dump()['windows']['SettingWindow']['open'], 'the ended touch opens them')


def case_storage_cleared_mid_session(page, state):
    # The player (or a browser short of room) clears the site's storage while the game runs: the game
    # notices, tells the player, and stores its whole state again, never a mix of old and new.
    page.open('?seed=1&pref=NulockCabinetBool:string=True')
    page.wait_for_play()
    page.touch(WASHER)
    page.wait('the wash', lambda: washer(page.dump())['state'] == 'done')
    page.touch(WASHER)
    page.run_game_seconds(1.0)
    origin = page.base_url.rstrip('/')
    page.cdp('Storage.clearDataForOrigin', {'origin': origin, 'storageTypes': 'all'})
    page.wait('the clear to be noticed', lambda: page.js('return scullery.storageCleared') > 0, timeout=15)
    check(page.shown('notice') and 'cleared' in page.js('return document.getElementById("notice").textContent'),
          'the player is told')
    page.keep_shot(state, 'browser_storage_cleared.png')
    page.wait('the store to be written again', lambda: page.js('return scullery.prefsPending') == 0 and
              page.js('return scullery.persisting') == 0, timeout=15)
    page.run_game_seconds(1.0)
    memory = page.js('var s = Module.sculleryPrefs, o = {}; s.names().forEach(n => o[n] = s.get(n)); return o')
    stored = page.stored_prefs()
    stored.pop('scullery.meta:carried-from-local-storage', None)
    check(stored == memory, f'the store holds the whole state again, as the game has it: '
                            f'missing {sorted(set(memory) - set(stored))[:5]}, differing '
                            f'{[k for k in memory if k in stored and stored[k] != memory[k]][:5]}')
    guide = page.dump()['prefs']['GuideId']
    check(stored.get('scullery.prefs:GuideID') == f'i:{guide}', f'the stored tutorial step is the game\'s: {stored}')
    page.open('?seed=1')
    page.wait_for_play()
    check(page.dump()['prefs']['GuideId'] == guide, 'the next start goes on from the same step')


def case_local_storage_progress_carried_over_once(page, state):
    # A player of the build that kept preferences in local storage: their progress comes along into the
    # new store at the first start, and only then (a later entry left in local storage changes nothing).
    profile = tempfile.mkdtemp(prefix='scullery-chromium-carry-')
    try:
        player = Page(page.base_url, profile)
        try:
            player.driver.get(page.base_url + 'manifest.webmanifest')  # the origin, with no game running
            player.js('localStorage.setItem("scullery.prefs:GoldNum", "i:321");'
                      'localStorage.setItem("scullery.prefs:NulockCabinetBool", "s:True");')
            player.open('?seed=1')
            player.wait_for_play()
            prefs = player.dump()['prefs']
            check((prefs['GoldNum'], prefs['UnlockCabinet']) == (321, True), f'the old progress came along: {prefs}')
            player.wait('the carried entries to be stored', lambda: player.js('return scullery.prefsPending') == 0)
            stored = player.stored_prefs()
            check(stored.get('scullery.prefs:GoldNum') == 'i:321' and stored.get('scullery.prefs:NulockCabinetBool') == 's:True',
                  f'the same names and bytes in the new store: {stored}')
            left = player.js('return Object.keys(localStorage).filter(k => k.startsWith("scullery.prefs"))')
            check(left == [], f'nothing stale stays in local storage: {left}')
            player.js('localStorage.setItem("scullery.prefs:GoldNum", "i:99999")')
            player.open('?seed=1')
            player.wait_for_play()
            check(player.dump()['prefs']['GoldNum'] == 321, 'local storage is read only once')
        finally:
            player.close()
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def case_new_version_is_announced(page, state):
    # The offline copy finds a newer build while the game plays: a line says so, with a button that takes
    # it. A copy of the build on a server of its own, so that the build itself is left as it is.
    folder = tempfile.mkdtemp(prefix='scullery-build-')
    server = None
    try:
        shutil.copytree(state['build'], folder, dirs_exist_ok=True, ignore=shutil.ignore_patterns('cmake'))
        server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), '..', '..', 'web', 'serve.py'),
                                   folder, '--port', '0'], stdout=subprocess.PIPE, text=True)
        url = server.stdout.readline().strip()
        page.driver.get(url + '?seed=1')
        page.wait_for_play()
        page.wait('the offline copy', lambda: page.js(
            'return navigator.serviceWorker && navigator.serviceWorker.controller !== null'), timeout=60)
        check(not page.js('return !!scullery.newVersionReady'), 'the first copy is no new version')
        for name in ('sw.js.br', 'sw.js.gz'):
            os.remove(os.path.join(folder, name))
        with open(os.path.join(folder, 'sw.js'), 'a') as f:
            f.write('\n// the next build\n')
        page.js('navigator.serviceWorker.getRegistration().then(function(r) { r.update(); })')
        page.wait('the new version\'s line', lambda: page.js('return !!scullery.newVersionReady'), timeout=60)
        text = page.js('return document.getElementById("notice").textContent')
        check(page.shown('notice') and 'new version' in text, f'the player is told: {text!r}')
        page.keep_shot(state, 'browser_new_version.png')
        box = page.js('var r = document.querySelector("#notice button").getBoundingClientRect();'
                      'return [r.left + r.width / 2, r.top + r.height / 2, r.height]')
        check(box[2] >= 48, f'its button is a finger\'s size ({box[2]:.0f} CSS px high)')
        page.cdp('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': box[0], 'y': box[1], 'id': 1}]})
        page.cdp('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
        page.wait('the new version to start', lambda: not page.js('return !!(window.scullery && scullery.newVersionReady)'), timeout=20)
        page.wait_for_play()
    finally:
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(folder, ignore_errors=True)


def case_served_compressed(page, state):
    # The server sends each big file's precompressed copy with its encoding to a browser that takes it.
    sizes = {}
    for name in ('scullery.wasm', 'scullery.data', 'scullery.js'):
        for coding in ('br', 'gzip', 'identity'):
            request = urllib.request.Request(page.base_url + name, headers={'Accept-Encoding': coding})
            with urllib.request.urlopen(request) as response:
                body = response.read()
                encoding = response.headers.get('Content-Encoding')
            check(encoding == (None if coding == 'identity' else coding), f'{name} for {coding} came as {encoding}')
            sizes[(name, coding)] = len(body)
        check(sizes[(name, 'br')] < sizes[(name, 'gzip')] < sizes[(name, 'identity')],
              f'{name}: brotli < gzip < plain: {[sizes[(name, c)] for c in ("br", "gzip", "identity")]}')
    request = urllib.request.Request(page.base_url + 'scullery.wasm', headers={'Accept-Encoding': 'gzip, br;q=0'})
    with urllib.request.urlopen(request) as response:
        check(response.headers.get('Content-Encoding') == 'gzip', 'a coding refused with q=0 is not sent')
    state['transfer'] = {c: sum(v for (n, k), v in sizes.items() if k == c) for c in ('br', 'gzip', 'identity')}


CASES = [case_first_wash_and_disinfection, case_screenshot_colours, case_reload_keeps_progress,
         case_safe_area_keeps_the_bars_clear, case_pixel_ratio_and_rotation, case_hidden_page_pauses_and_saves,
         case_second_tab_waits_for_the_first,
         case_script_through_the_address, case_offline_start, case_damaged_store_is_kept_aside,
         case_lost_context_comes_back, case_lost_context_offers_a_reload, case_killed_browser_keeps_a_purchase,
         case_phone_turned_sideways, case_cancelled_touch_presses_nothing, case_storage_cleared_mid_session,
         case_local_storage_progress_carried_over_once, case_served_compressed, case_new_version_is_announced]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build')
    parser.add_argument('--shots', help='folder for the screenshots taken')
    parser.add_argument('--only', nargs='*', help='run only the cases whose names contain one of these')
    options = parser.parse_args()
    cases = [c for c in CASES if not options.only or any(o in c.__name__ for o in options.only)]
    for needed in ('index.html', 'scullery.js', 'scullery.wasm', 'scullery.data'):
        if not os.path.exists(os.path.join(options.build, needed)):
            print(f'browser: the web build is incomplete: {needed} is missing in {options.build}')
            print('browser: 0 passed, 1 failed')
            return 1
    # The automation case's script is served beside the build.
    with open(os.path.join(options.build, 'automation_probe.txt'), 'w') as f:
        f.write('wait 1.5\nkey 2\nwait 2.5\ndump /probe.json\nscreenshot /probe.png\n')

    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), '..', '..', 'web', 'serve.py'),
                               options.build, '--port', '0'], stdout=subprocess.PIPE, text=True)
    passed = failed = 0
    try:
        base_url = server.stdout.readline().strip()
        try:
            from selenium import webdriver  # noqa: F401
            page = Page(base_url)
        except Exception as e:  # no browser: the cases cannot run, and that is a failure, not a pass
            print(f'browser: cannot start headless Chromium: {e}')
            print(f'browser: 0 passed, {len(cases)} failed')
            return 1
        state = {'shots': options.shots, 'build': options.build}
        try:
            for case in cases:
                started = time.time()
                try:
                    case(page, state)
                    passed += 1
                    print(f'[  PASSED  ] {case.__name__} ({time.time() - started:.1f} s)')
                except Exception as e:
                    failed += 1
                    detail = str(e) if isinstance(e, Failure) else traceback.format_exc()
                    print(f'[  FAILED  ] {case.__name__}: {detail}')
        finally:
            page.close()
    finally:
        server.terminate()
        server.wait()
    print(f'browser: {passed} passed, {failed} failed')
    return 0 if failed == 0 else 1


if __name__ == '__main__':
    sys.exit(main())
