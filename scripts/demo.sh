#!/usr/bin/env bash
# Lays a small board out in build/demo, runs QuillIn and QuillOut on it, and shows what they did.
# Each run starts from a new board.
source "$(dirname "$0")/common.sh"

need_packages ncompress
build_in build
build=$PWD/build
"$build/tools/sample_board" make "$build/demo"
cd "$build/demo"
cp "$build/share/quill/GRPED.HLP" .

heading() { printf '\n== %s\n' "$*"; }

heading "Waiting in the spool: a compressed news batch and a mail"
grep '^C ' SPOOL/HUB/*.X

# Without a keyboard the two run as they would under cron, and leave this screen alone.
heading "Running QuillIn and QuillOut"
"$build/bin/QuillIn" </dev/null
status=0
"$build/bin/QuillOut" </dev/null || status=$?
echo "QuillOut ended with $status, which tells its caller that there is something to send."
((status == 1 || status == 2))

heading "The message bases"
"$build/tools/sample_board" show .

heading "The file area"
tr -d '\r' <PCB/FILES/DIR

heading "Spooled for the neighbour"
grep '^C ' SPOOL/HUB/*.XQT

heading "The article, SPOOL/HUB/0001.DAT"
cat SPOOL/HUB/0001.DAT

heading "To open the two editors on this board"
printf '  cd %q\n  ../bin/GrpEdit\n  ../bin/QuillCfg\n' "$PWD"
