#!/usr/bin/env python3
"""Whole-process benchmarks: the organiser's programs timed as a user meets
them, from exec to exit, side by side with a baseline in the same run.

    whole_process.py --build BUILD_DIR [--pairs N] [--runs N]

Each pair runs both programs once, in turns that alternate which goes first;
after a warm-up, the medians of all pairs give one line per figure, with the
spread of the single pairs' ratios:

    ratio <name> <value> (almanox <x> ms|MB, <baseline> <y> ms|MB) spread ...

Time is wall time from the fork to the reaping of the child, and peak memory
the child's own ru_maxrss, in MB of 2^20 bytes, both taken by the small
measure program (bench/measure.c) that forks and waits for each. The pairs:

  start-up       almanox on the full data file, offscreen, ending as soon as
                 its start-up routine has finished (ALMANOX_EXIT_AFTER_STARTUP)
                 against a Qt window program that draws one QLabel with a
                 status line's text and quits once it is painted (the floor:
                 the first text drawn pays the font set-up), and against the
                 same window without the label, and against the labelled
                 window that first reads the data file into one buffer and
                 finds its lines (the least any window showing the records
                 does with them); time and peak memory
  save           almanox-cli save against dd copying the same file in 1 MB
                 blocks and syncing it (conv=fsync): the plain I/O of a save
                 without its parsing, formatting and atomic rename; time
                 (a file already in the saved form, as the program leaves it,
                 is checked line by line and its own bytes written back);
                 and the same for a file with LF line ends, which the save
                 reads into the tables and formats line by line
  export-csv     almanox-cli export-csv against abook's conversion of the same
                 contacts to CSV, the same work; time and peak memory
  around         almanox-cli --today D around 4 at 500, 1000, 2500 and 5000
                 contacts and to-dos, against a floor that reads the file and
                 picks the dates (bench/date_floor.cpp), and against calcurse
                 listing the same nine days of the same records
  month          almanox-cli month against almanox-cli around 15 on the full
                 file: the month as a calendar beside the widest date search

The workload is generated here: the full tables of scripts/sample_data (5000
contacts with all 21 fields, Greek text included, and 5000 to-dos), and the
same records for abook and calcurse by peer_workload.py, which lies outside
the repository at ../shared/bench/ from its root (ALMANOX_PEER_WORKLOAD names
another place). Without abook, calcurse or that script, their pairs are
skipped with a message.

After the pairs, save, check and export-csv run at 0, 500, 1000, 2500 and
5000 contacts (as many to-dos), interleaved, and their medians show that the
cost grows linearly: the time above the empty file, per 1000 contacts.

The data files go to a scratch directory under ALMANOX_BENCH_DIR (or the
system's temporary directory): put it on the disk the organiser saves to,
since the saves sync.
"""

import argparse
import datetime
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZES = (500, 1000, 2500, 5000)


class RunFailed(Exception):
    def __init__(self, message, exit_status):
        super().__init__(message)
        self.exit_status = exit_status  # None when the child did not exit by itself


class Run:
    """One child, run through the measure program in `cwd` with its output
    thrown away (standard error kept for the message when it fails)."""

    measure = None  # the path of the measure program, set by main()

    def __init__(self, argv, cwd, env, before=None):
        self.argv = argv
        self.cwd = cwd
        self.env = env
        self.before = before  # called before each run, outside the timing

    def once(self, scratch):
        """Returns (wall ms, peak MB) of one run."""
        if self.before:
            self.before()
        err_path = os.path.join(scratch, 'stderr')
        result_path = os.path.join(scratch, 'result')
        actions = [
            (os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
            (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
            (os.POSIX_SPAWN_OPEN, 2, err_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
        ]
        # posix_spawn has no working-directory action in this Python: the
        # harness changes its own, which the child inherits.
        os.chdir(self.cwd)
        try:
            pid = os.posix_spawn(Run.measure, [Run.measure, result_path] + self.argv, self.env,
                                 file_actions=actions)
            _, measured = os.waitpid(pid, 0)
        finally:
            os.chdir(ROOT)
        with open(err_path, errors='replace') as f:
            err = f.read().strip()
        if measured != 0:
            raise RunFailed(f'{" ".join(self.argv)}: could not be measured\n{err}', None)
        with open(result_path) as f:
            ns, peak_kb, status = (int(v) for v in f.read().split())
        if status != 0:
            if os.WIFSIGNALED(status):
                why = f'ended by signal {os.WTERMSIG(status)}'
                if os.WTERMSIG(status) == signal.SIGKILL:
                    why += ' (killed after 60 s, or by someone else)'
            else:
                why = f'exit status {os.WEXITSTATUS(status)}'
            raise RunFailed(f'{" ".join(self.argv)}: {why}' + (f'\n{err}' if err else ''),
                            os.WEXITSTATUS(status) if os.WIFEXITED(status) else None)
        return ns / 1e6, peak_kb / 1024.0


def pairs(a, b, count, scratch, warmup=2):
    """Runs a and b `count` times each, alternating which goes first; returns
    the (ms, MB) samples of each."""
    for _ in range(warmup):
        a.once(scratch)
        b.once(scratch)
    samples_a, samples_b = [], []
    for i in range(count):
        if i % 2 == 0:
            samples_a.append(a.once(scratch))
            samples_b.append(b.once(scratch))
        else:
            samples_b.append(b.once(scratch))
            samples_a.append(a.once(scratch))
    return samples_a, samples_b


def median(samples, index):
    return statistics.median(s[index] for s in samples)


def ratio_line(name, baseline, samples_a, samples_b, what):
    """One line per figure: the ratio of the medians, then the spread of the
    ratios of the single pairs (each pair ran side by side, so its ratio is
    the fairest single reading): the middle 80 % of them and their extremes."""
    index, unit = (0, 'ms') if what == 'time' else (1, 'MB')
    x, y = median(samples_a, index), median(samples_b, index)
    value = x / y if y > 0 else float('inf')
    single = sorted(a[index] / b[index] for a, b in zip(samples_a, samples_b) if b[index] > 0)
    spread = ''
    if len(single) >= 5:
        p10 = single[len(single) // 10]
        p90 = single[(len(single) * 9) // 10 - (1 if len(single) % 10 == 0 else 0)]
        spread = (f' spread {p10:.2f}-{p90:.2f} (10th-90th percentile of {len(single)} pairs), '
                  f'{single[0]:.2f}-{single[-1]:.2f} in all')
    print(f'ratio {name} {value:.2f} (almanox {x:.1f} {unit}, {baseline} {y:.1f} {unit}){spread}',
          flush=True)


SKIPPED = []


def skipped(pair, why):
    """A pair that does not run is said where it is found and again in the
    summary, so that a missing peer never passes for a figure met."""
    SKIPPED.append(f'{pair}: {why}')
    note(f'skipped {pair}: {why}')


def note(text):
    print(text, flush=True)


def find_program(build, relative, what):
    path = os.path.join(build, relative)
    if os.access(path, os.X_OK):
        return path
    skipped(what, f'{path} was not built')
    return None


def base_env():
    env = dict(os.environ)
    # The same output on every machine: the peers read and write UTF-8.
    env['LC_ALL'] = 'C.UTF-8'
    return env


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--build', required=True, help='the Release build directory')
    parser.add_argument('--pairs', type=int, default=30, help='pairs per figure (at least 20)')
    parser.add_argument('--runs', type=int, default=20, help='runs per size of the linear costs')
    args = parser.parse_args()
    if args.pairs < 20:
        parser.error('--pairs must be at least 20')
    build = os.path.abspath(args.build)

    cli = find_program(build, 'almanox-cli', 'every almanox-cli figure')
    make_data = find_program(build, 'bench/almanox-bench-data', 'the benchmarks')
    Run.measure = find_program(build, 'bench/measure', 'the benchmarks')
    if not cli or not make_data or not Run.measure:
        return 1
    dd = shutil.which('dd')
    if not dd:
        skipped('the save pair', 'dd is not installed')
    almanox = find_program(build, 'app/almanox', 'the start-up pair (build with ALMANOX_GUI=ON)')
    bare = find_program(build, 'bench/gui/bare-window', 'the start-up pair') if almanox else None
    floor = find_program(build, 'bench/almanox-bench-date-floor', 'the floor of the around pair')

    base = os.environ.get('ALMANOX_BENCH_DIR') or tempfile.gettempdir()
    os.makedirs(base, exist_ok=True)
    work = tempfile.mkdtemp(prefix='almanox-whole-', dir=base)
    failed = False
    try:
        failed = not measure(args, build, work, cli, make_data, dd, almanox, bare, floor)
    finally:
        os.chdir(ROOT)
        shutil.rmtree(work, ignore_errors=True)
    if SKIPPED:
        note('pairs that did not run:')
        for line in SKIPPED:
            note(f'  not run: {line}')
    else:
        note('every pair ran')
    return 1 if failed else 0


def measure(args, build, work, cli, make_data, dd, almanox, bare, floor):
    env = base_env()
    scratch = os.path.join(work, 'scratch')
    os.makedirs(scratch)

    # The data files: one directory per size, each with its "info.alx".
    dirs = {}
    for count in (0,) + SIZES:
        d = os.path.join(work, f'{count}')
        os.makedirs(d)
        subprocess.run([make_data, str(count), os.path.join(d, 'info.alx')], check=True)
        dirs[count] = d
    full = dirs[SIZES[-1]]
    full_file = os.path.join(full, 'info.alx')
    size_mb = os.path.getsize(full_file) / 1e6
    note(f'workload: 5000 contacts with all 21 fields, 5000 to-dos, {size_mb:.1f} MB; '
         f'{args.pairs} pairs per figure, medians')

    today = datetime.date.today()
    peers = prepare_peers(work, dirs, today, env)
    ok = True

    def attempt(label, body):
        nonlocal ok
        try:
            body()
        except RunFailed as e:
            ok = False
            note(f'{label} failed: {e}')

    # Start-up: the real program, offscreen, on the full file.
    if almanox and bare:
        gui_env = dict(env)
        gui_env['QT_QPA_PLATFORM'] = 'offscreen'
        gui_env['ALMANOX_EXIT_AFTER_STARTUP'] = '1'
        runtime = os.path.join(work, 'runtime')
        os.mkdir(runtime, 0o700)
        gui_env['XDG_RUNTIME_DIR'] = runtime

        def startup():
            # Against the window that draws one label (the floor the goal is
            # set against: it pays the font set-up that any window showing
            # words pays), and against the bare window.
            program = Run([almanox], full, gui_env)
            a, b = pairs(program, Run([bare, '--label'], work, gui_env), args.pairs, scratch)
            ratio_line('startup-time', 'qt-window-with-label', a, b, 'time')
            ratio_line('startup-peak-memory', 'qt-window-with-label', a, b, 'memory')
            a, b = pairs(program, Run([bare], work, gui_env), args.pairs, scratch)
            ratio_line('startup-time-bare', 'bare-qt-window', a, b, 'time')
            ratio_line('startup-peak-memory-bare', 'bare-qt-window', a, b, 'memory')
            # And against the labelled window that first reads the same file
            # into one buffer and finds its lines: the part of the gap that
            # is reading the data at all, which a window without it never pays.
            a, b = pairs(program, Run([bare, '--label', '--read', full_file], work, gui_env),
                         args.pairs, scratch)
            ratio_line('startup-time-read', 'qt-window-with-label-reading-the-file', a, b, 'time')
            ratio_line('startup-peak-memory-read', 'qt-window-with-label-reading-the-file', a, b,
                       'memory')

        attempt('start-up', startup)

    # Save: the file rewritten in place, against the same bytes copied plainly
    # to a file beside it.
    if dd:
        def save():
            copy = os.path.join(full, 'copy.alx')
            a, b = pairs(Run([cli, '--file', full_file, 'save'], full, env),
                         Run([dd, 'bs=1M', 'conv=fsync', 'status=none', f'if={full_file}',
                              f'of={copy}'], full, env), args.pairs, scratch)
            ratio_line('save-time', 'dd-conv-fsync', a, b, 'time')

        attempt('save', save)

        # The same save of a file that is not in the saved form (the same
        # records with LF line ends), put back before each run: a save that
        # goes through the tables and formats every line, as a save after an
        # edit in the window does, where the pair above copies a file that is
        # already as it would be written.
        def save_through_tables():
            lf_dir = os.path.join(work, 'full-lf')
            os.makedirs(lf_dir, exist_ok=True)
            lf_file = os.path.join(lf_dir, 'info.alx')
            with open(full_file, 'rb') as f:
                lf_bytes = f.read().replace(b'\r\n', b'\n')

            def put_back():
                with open(lf_file, 'wb') as f:
                    f.write(lf_bytes)

            copy = os.path.join(lf_dir, 'copy.alx')
            a, b = pairs(Run([cli, '--file', lf_file, 'save'], lf_dir, env, before=put_back),
                         Run([dd, 'bs=1M', 'conv=fsync', 'status=none', f'if={full_file}',
                              f'of={copy}'], lf_dir, env, before=put_back), args.pairs, scratch)
            ratio_line('save-time-through-tables', 'dd-conv-fsync', a, b, 'time')

        attempt('save through the tables', save_through_tables)

    if peers.get('abook'):
        abook_csv = os.path.join(work, 'abook.csv')

        def remove_abook_csv():
            # abook refuses to write over a file that exists.
            if os.path.exists(abook_csv):
                os.remove(abook_csv)

        abook = Run([peers['abook'], '--convert', '--informat', 'abook', '--infile',
                     peers['abook_file'][SIZES[-1]], '--outformat', 'csv', '--outfile',
                     abook_csv], work, env, before=remove_abook_csv)

        address_csv = os.path.join(full, 'address.csv')

        def remove_address_csv():
            # Both sides write a new file: abook will not replace one, and
            # replacing costs the freeing of the old file's blocks.
            if os.path.exists(address_csv):
                os.remove(address_csv)

        def export():
            # The same work on both sides: every contact read and converted
            # to a CSV file; time and peak memory of the same pairs.
            a, b = pairs(Run([cli, '--file', full_file, 'export-csv', address_csv], full, env,
                             before=remove_address_csv), abook, args.pairs, scratch)
            ratio_line('export-csv-time', 'abook-convert', a, b, 'time')
            ratio_line('export-csv-peak-memory', 'abook-convert', a, b, 'memory')

        def stats():
            # Counting alone is less work than abook's conversion: a note, not
            # a pair.
            full_stats = [Run([cli, '--file', full_file, 'stats'], full, env).once(scratch)
                          for _ in range(5)]
            empty = [Run([cli, '--file', os.path.join(dirs[0], 'info.alx'), 'stats'], dirs[0],
                         env).once(scratch) for _ in range(5)]
            note(f'almanox-cli stats: peak memory {median(full_stats, 1):.1f} MB on the full '
                 f'file, {median(empty, 1):.1f} MB on an empty one')

        attempt('export-csv', export)
        attempt('stats', stats)

    if peers.get('calcurse') or floor:
        attempt('around', lambda: around(args, cli, dirs, peers, floor, today, env, scratch))
    def month():
        # The month as a calendar against the widest search the window
        # offers on the same file: both read the whole file once.
        month_run = Run([cli, '--file', full_file, '--today', today.isoformat(), 'month'], full,
                        env)
        around15 = Run([cli, '--file', full_file, '--today', today.isoformat(), 'around', '15'],
                       full, env)
        a, b = pairs(month_run, around15, args.pairs, scratch)
        ratio_line('month-time', 'almanox-cli-around-15', a, b, 'time')

    attempt('month', month)
    attempt('linear cost', lambda: linear(args, cli, dirs, env, scratch))
    return ok


def prepare_peers(work, dirs, today, env):
    """The same records for abook and calcurse at every size, by the peers'
    own workload script; the peers are installed by scripts/bench.sh when
    missing."""
    script = os.environ.get('ALMANOX_PEER_WORKLOAD') or os.path.normpath(
        os.path.join(ROOT, '..', 'shared', 'bench', 'peer_workload.py'))
    peers = {}
    abook, calcurse = shutil.which('abook'), shutil.which('calcurse')
    if not os.path.isfile(script):
        skipped('the abook and calcurse pairs (export-csv, around)',
                f'no peer workload script at {script}')
        return peers
    if not abook:
        skipped('the export-csv pair', 'abook is not installed (apt-get install abook)')
    if not calcurse:
        skipped('the around pair beside calcurse',
                'calcurse is not installed (apt-get install calcurse)')
    if not abook and not calcurse:
        return peers
    peers['abook_file'], peers['calcurse_dir'] = {}, {}
    for count in SIZES:
        out = os.path.join(work, 'peers', str(count))
        subprocess.run([sys.executable, script, os.path.join(dirs[count], 'info.alx'), out,
                        today.isoformat()], check=True, env=env, stdout=subprocess.DEVNULL)
        peers['abook_file'][count] = os.path.join(out, 'ab.abook')
        peers['calcurse_dir'][count] = os.path.join(out, 'calcurse')
    if abook:
        peers['abook'] = abook
    if calcurse:
        peers['calcurse'] = calcurse
    return peers


def around(args, cli, dirs, peers, floor, today, env, scratch):
    """almanox-cli around 4 at every size, beside calcurse listing the same
    nine days of the same records (which grows faster than linearly, so one
    size alone would say more about calcurse than about us) and beside the
    floor: reading the file and picking the dates."""
    for count in SIZES:
        data = os.path.join(dirs[count], 'info.alx')
        almanox = Run([cli, '--file', data, '--today', today.isoformat(), 'around', '4'],
                      dirs[count], env)
        if floor:
            a, b = pairs(almanox, Run([floor, data, str(today.month), str(today.day), '4'],
                                      dirs[count], env), args.pairs, scratch)
            ratio_line(f'around-time-{count}', 'read-and-pick-dates', a, b, 'time')
        if peers.get('calcurse'):
            start = today - datetime.timedelta(days=4)
            calcurse = Run([peers['calcurse'], '-D', peers['calcurse_dir'][count], '--read-only',
                            '-Q', '--filter-type', 'cal', '--from', start.strftime('%m/%d/%Y'),
                            '--days', '9'], dirs[count], env)
            a, b = pairs(almanox, calcurse, args.pairs, scratch)
            ratio_line(f'around-time-{count}-calcurse', 'calcurse-query', a, b, 'time')


def linear(args, cli, dirs, env, scratch):
    """save, check and export-csv at every size, in rounds that take each
    (command, size) once, so that a slow moment of the machine spreads over
    all of them."""
    commands = {
        'save': lambda d: ['save'],
        'check': lambda d: ['check'],
        'export-csv': lambda d: ['export-csv', os.path.join(d, 'address.csv')],
    }
    runs = {(name, count): Run([cli, '--file', os.path.join(d, 'info.alx')] + make(d), d, env)
            for name, make in commands.items() for count, d in dirs.items()}
    for run in runs.values():
        run.once(scratch)  # warm-up
    samples = {key: [] for key in runs}
    keys = list(runs)
    for i in range(args.runs):
        shift = i % len(keys)
        for key in keys[shift:] + keys[:shift]:
            samples[key].append(runs[key].once(scratch))
    note(f'linear cost: median ms of {args.runs} runs; above the empty file, per 1000 contacts '
         f'(and as many to-dos)')
    for name in commands:
        empty = median(samples[(name, 0)], 0)
        cells = [f'empty {empty:.1f}']
        for count in SIZES:
            t = median(samples[(name, count)], 0)
            cells.append(f'{count} {t:.1f} ({(t - empty) / (count / 1000):.2f}/1000)')
        note(f'linear {name}: ' + ', '.join(cells))


if __name__ == '__main__':
    sys.exit(main())
