#!/usr/bin/env bash
# Exits 0 when this machine's kernel executes 32-bit x86 (i386) programs.
# Asks the kernel with a 93-byte static i386 program made on the spot (it only
# calls exit(0)), so nothing needs to be installed to find out.
set -u
probe=$(mktemp "${TMPDIR:-/tmp}/i386-probe.XXXXXX") || exit 2
trap 'rm -f "$probe"' EXIT
# ELF32 header, one loadable segment at 0x08048000, then
# mov eax,1 / xor ebx,ebx / int 0x80.
printf '\177ELF\001\001\001\000\000\000\000\000\000\000\000\000'       >  "$probe"
printf '\002\000\003\000\001\000\000\000\124\200\004\010\064\000\000\000' >> "$probe"
printf '\000\000\000\000\000\000\000\000\064\000\040\000\001\000\000\000' >> "$probe"
printf '\000\000\000\000'                                               >> "$probe"
printf '\001\000\000\000\000\000\000\000\000\200\004\010\000\200\004\010' >> "$probe"
printf '\135\000\000\000\135\000\000\000\005\000\000\000\000\020\000\000' >> "$probe"
printf '\270\001\000\000\000\061\333\315\200'                           >> "$probe"
chmod +x "$probe"
"$probe" 2>/dev/null
