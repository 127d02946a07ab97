#!/usr/bin/env python3
"""Contacts in and out, timed whole-process side by side with the peers'
own conversions of the same records, in one run:

    transfer.py --build BUILD_DIR [--pairs N]

  export-vcard   almanox-cli export-vcard of the full tables against abook
                 converting the same contacts (peer_workload.py's ab.abook)
                 to vCard; time
  import-vcard   almanox-cli import-vcard --yes of the file export-vcard wrote,
                 into a data file that is not there yet (so that every card is
                 added, sorted and saved), against abook reading that same
                 file (converting it to its own format); time
  export-ics     almanox-cli export-ics of the full tables against calcurse
                 exporting the same to-dos, birthdays and name days as
                 iCalendar (-x ical); time
  import-ics     almanox-cli import-ics --yes of the 5000 to-dos of that
                 export (its VTODOs alone), into a data file that is not there
                 yet, against calcurse importing the same file (-i) into an
                 empty folder; time

The lines have the form of whole_process.py's, whose harness (the measure
program, pairs alternating which goes first, medians) this uses:
    ratio <name> <value> (almanox <x> ms, <peer> <y> ms) spread ...
"""

import argparse
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import whole_process as wp  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--build', required=True, help='the Release build directory')
    parser.add_argument('--pairs', type=int, default=30, help='pairs per figure (at least 20)')
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    cli = wp.find_program(build, 'almanox-cli', 'the transfer pairs')
    make_data = wp.find_program(build, 'bench/almanox-bench-data', 'the transfer pairs')
    wp.Run.measure = wp.find_program(build, 'bench/measure', 'the transfer pairs')
    if not cli or not make_data or not wp.Run.measure:
        return 1
    base = os.environ.get('ALMANOX_BENCH_DIR') or tempfile.gettempdir()
    os.makedirs(base, exist_ok=True)
    work = tempfile.mkdtemp(prefix='almanox-transfer-', dir=base)
    try:
        return 0 if measure(args, cli, make_data, work) else 1
    finally:
        os.chdir(wp.ROOT)
        shutil.rmtree(work, ignore_errors=True)
        if wp.SKIPPED:
            wp.note('pairs that did not run:')
            for line in wp.SKIPPED:
                wp.note(f'  not run: {line}')


def measure(args, cli, make_data, work):
    env = wp.base_env()
    scratch = os.path.join(work, 'scratch')
    full = os.path.join(work, 'full')
    os.makedirs(scratch)
    os.makedirs(full)
    data = os.path.join(full, 'info.alx')
    subprocess.run([make_data, '5000', data], check=True)
    wp.note(f'workload: 5000 contacts with all 21 fields, 5000 to-dos, '
            f'{os.path.getsize(data) / 1e6:.1f} MB; {args.pairs} pairs per figure, medians')

    script = os.environ.get('ALMANOX_PEER_WORKLOAD') or os.path.normpath(
        os.path.join(wp.ROOT, '..', 'shared', 'bench', 'peer_workload.py'))
    abook, calcurse = shutil.which('abook'), shutil.which('calcurse')
    if not os.path.isfile(script):
        wp.skipped('the transfer pairs', f'no peer workload script at {script}')
        return True
    peers = os.path.join(work, 'peers')
    subprocess.run([sys.executable, script, data, peers, datetime.date.today().isoformat()],
                   check=True, env=env, stdout=subprocess.DEVNULL)
    ok = True

    def attempt(label, body):
        nonlocal ok
        try:
            body()
        except wp.RunFailed as e:
            ok = False
            wp.note(f'{label} failed: {e}')

    vcf = os.path.join(full, 'contacts.vcf')

    def remove(path):
        return lambda: os.path.exists(path) and os.remove(path)

    # Each side writes a new file: abook's is removed before each of its
    # runs, and so is ours, outside the timing (replacing a 4 MB file makes
    # the kernel free the old one's pages, some 2 ms that abook never pays).
    ours_export = wp.Run([cli, '--file', data, 'export-vcard', vcf], full, env,
                         before=remove(vcf))
    if abook:
        abook_vcf = os.path.join(work, 'abook.vcf')

        def export_vcard():
            theirs = wp.Run([abook, '--convert', '--informat', 'abook', '--infile',
                             os.path.join(peers, 'ab.abook'), '--outformat', 'vcard',
                             '--outfile', abook_vcf], work, env, before=remove(abook_vcf))
            a, b = wp.pairs(ours_export, theirs, args.pairs, scratch)
            wp.ratio_line('export-vcard-time', 'abook-convert-to-vcard', a, b, 'time')

        def import_vcard():
            ours_export.once(scratch)  # the file both read
            target = os.path.join(work, 'imported.alx')
            ours = wp.Run([cli, '--file', target, 'import-vcard', vcf, '--yes'], work, env,
                          before=remove(target))
            read = os.path.join(work, 'abook-read')
            theirs = wp.Run([abook, '--convert', '--informat', 'vcard', '--infile', vcf,
                             '--outformat', 'abook', '--outfile', read], work, env,
                            before=remove(read))
            a, b = wp.pairs(ours, theirs, args.pairs, scratch)
            wp.ratio_line('import-vcard-time', 'abook-read-vcard', a, b, 'time')

        attempt('export-vcard', export_vcard)
        attempt('import-vcard', import_vcard)
    else:
        wp.skipped('the vCard pairs', 'abook is not installed (apt-get install abook)')

    if calcurse:
        def export_ics():
            ics = os.path.join(full, 'todos.ics')
            ours = wp.Run([cli, '--file', data, 'export-ics', ics], full, env,
                          before=remove(ics))
            # calcurse writes its export to standard output, which the
            # harness sends to /dev/null; "-x ical" is not understood (the format must
            # follow -x at once), nor -x with --read-only.
            theirs = wp.Run([calcurse, '-D', os.path.join(peers, 'calcurse'), '-xical'],
                            work, env)
            a, b = wp.pairs(ours, theirs, args.pairs, scratch)
            wp.ratio_line('export-ics-time', 'calcurse-export-ical', a, b, 'time')

        def import_ics():
            ics = os.path.join(full, 'todos.ics')
            wp.Run([cli, '--file', data, 'export-ics', ics], full, env).once(scratch)
            with open(ics, 'rb') as f:
                text = f.read()
            # The to-dos alone: calcurse would take the yearly events too.
            kept, at = [], 0
            while True:
                start = text.find(b'BEGIN:VEVENT\r\n', at)
                if start < 0:
                    kept.append(text[at:])
                    break
                kept.append(text[at:start])
                at = text.index(b'END:VEVENT\r\n', start) + len(b'END:VEVENT\r\n')
            todos = os.path.join(work, 'todos-only.ics')
            with open(todos, 'wb') as f:
                f.write(b''.join(kept))
            target = os.path.join(work, 'imported-todos.alx')
            ours = wp.Run([cli, '--file', target, 'import-ics', todos, '--yes'], work, env,
                          before=remove(target))
            folder = os.path.join(work, 'calcurse-import')

            def empty_folder():
                shutil.rmtree(folder, ignore_errors=True)
                os.makedirs(folder)

            theirs = wp.Run([calcurse, '-D', folder, '-i', todos], work, env, before=empty_folder)
            a, b = wp.pairs(ours, theirs, args.pairs, scratch)
            wp.ratio_line('import-ics-time', 'calcurse-import-ical', a, b, 'time')

        attempt('export-ics', export_ics)
        attempt('import-ics', import_ics)
    else:
        wp.skipped('the iCalendar pair', 'calcurse is not installed (apt-get install calcurse)')
    return ok


if __name__ == '__main__':
    sys.exit(main())
