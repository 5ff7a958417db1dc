#!/usr/bin/env python3
"""Finds every indirect call and jump in a Windows image, tells those that go
through Control Flow Guard's dispatch from those that do not, and names the
function and object file of each through the image's PDB.

clang's guard loads the target into RAX and calls through
__guard_dispatch_icall_fptr; in a mingw-w64 image that pointer is reached
through its .refptr, so a checked call reads `movq .refptr(%rip), %reg`, then
`callq *(%reg)` (or, for a tail call, `movq (%reg), %reg` and `jmpq *%reg`).
Calls through the import address table are calls of imported functions by
name, which the guard leaves alone as MSVC does; a `jmpq` through a table of
offsets the function itself computed is a switch, not a call.

Our own code is every module with debug information (the PDB keeps symbols
only for what this project compiles); the GCC and mingw-w64 runtimes linked
in have none. The check fails on any indirect call of ours not checked, and
reports how many of the runtime's are not.

With GUIDE, the host vendors' guide, the runtime's unchecked calls and its
switch jumps must be as many as the guide says: it states them exactly.

usage: CheckGuardedCalls.py OBJDUMP PDBUTIL READOBJ IMAGE PDB [GUIDE]
(OBJDUMP is LLVM's, whose listing this reads.)
"""
import bisect
import re
import subprocess
import sys


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True,
                          errors="replace").stdout


def section_bases(readobj, image):
    report = run(readobj, "--file-headers", "--coff-imports", image)
    base = int(re.search(r"ImageBase: (0x[0-9A-F]+)", report).group(1), 16)
    sections = [base + int(rva, 16) for rva in re.findall(
        r"VirtualAddress: (0x[0-9A-F]+)", run(readobj, "--sections", image))]
    # Each DLL's slots end with a null slot; its table is at most its names long.
    slots = set()
    for rva, names in re.findall(r"ImportAddressTableRVA: (0x[0-9A-F]+)\n((?:.*\n)*?)\s*\}",
                                 report):
        count = len(re.findall(r"Symbol: ", names))
        slots.update(base + int(rva, 16) + 8 * i for i in range(count))
    return sections, slots


def address(sections, where):
    section, offset = (int(part) for part in where.split(":"))
    return sections[section - 1] + offset if 0 < section <= len(sections) else None


def modules_by_address(pdbutil, pdb, sections):
    listing = run(pdbutil, "dump", "--modules", pdb)
    modules = {}
    for index, name, stream in re.findall(
            r"Mod (\d+) \| `([^`]*)`:\s*\nObj: `[^`]*`:\s*\ndebug stream: (\d+)", listing):
        modules[int(index)] = (name, stream != "65535")
    contributions = []
    for index, where, size in re.findall(r"mod = (\d+), (\d+:\d+), size = (\d+)",
                                         run(pdbutil, "dump", "--section-contribs", pdb)):
        start = address(sections, where)
        if start is None:
            continue
        contributions.append((start, start + int(size), int(index)))
    contributions.sort()
    return modules, contributions


def functions_by_address(pdbutil, pdb, sections):
    functions = []
    for name, where, size in re.findall(
            r"S_[GL]PROC32(?:_ID)? \[size = \d+\] `(.*)`\n.*addr = (\d+:\d+), code size = (\d+)",
            run(pdbutil, "dump", "--symbols", pdb)):
        start = address(sections, where)
        if start is None:
            continue
        functions.append((start, start + int(size), name))
    functions.sort()
    return functions


def lookup(ranges, at):
    i = bisect.bisect_right(ranges, (at, float("inf"))) - 1
    if i >= 0 and ranges[i][0] <= at < ranges[i][1]:
        return ranges[i][2]
    return None


def dispatch_addresses(pdbutil, pdb, sections):
    publics = run(pdbutil, "dump", "--publics", pdb)
    found = {}
    for name, where in re.findall(r"`(\.refptr\.)?__guard_dispatch_icall_fptr`\n\s+flags = \w+, "
                                  r"addr = (\d+:\d+)", publics):
        found["refptr" if name else "pointer"] = address(sections, where)
    return found.get("refptr"), found.get("pointer")


INSTRUCTION = re.compile(r"\s*([0-9a-f]+):\s+(\w+)\s*([^#]*?)\s*(?:#\s*(0x[0-9a-f]+))?$")
VOLATILE = {"rax", "rcx", "rdx", "r8", "r9", "r10", "r11"}
ENDS = ("jmpq", "jmp", "retq", "ud2", "int3")


def instructions(objdump, image):
    listing = []
    for line in run(objdump, "-d", "--no-show-raw-insn", image).splitlines():
        match = INSTRUCTION.match(line)
        if match:
            at, mnemonic, operands, target = match.groups()
            listing.append((int(at, 16), mnemonic, operands, int(target, 16) if target else None))
    return listing


def branch_target(mnemonic, operands):
    """The address a direct jump goes to, or None."""
    if mnemonic.startswith("j") and not operands.startswith("*"):
        match = re.match(r"0x([0-9a-f]+)", operands)
        if match:
            return int(match.group(1), 16)
    return None


def transfer(state, instruction, refptr, slots):
    """What the registers hold after `instruction`: the dispatch pointer's
    .refptr, the pointer itself, an import's address, a switch's target."""
    _, mnemonic, operands, target = instruction
    registers = re.findall(r"%(\w+)", operands)
    if mnemonic.startswith("call"):
        return {name: held for name, held in state.items() if name not in VOLATILE}
    if not registers or mnemonic.startswith(("cmp", "test", "push", "j")):
        return state
    state = dict(state)
    destination = registers[-1]
    if mnemonic == "movq" and target == refptr:
        state[destination] = "refptr"
    elif mnemonic == "movq" and target in slots:
        state[destination] = "import"
    elif mnemonic == "movq" and len(registers) == 2 and operands.startswith("(") \
            and state.get(registers[0]) == "refptr":
        state[destination] = "pointer"
    elif mnemonic == "movslq" and re.match(r"\(%\w+,%\w+,4\)", operands):
        state[destination] = "switch"
    elif mnemonic == "addq" and state.get(destination) == "switch":
        pass
    else:
        state.pop(destination, None)
    return state


def meet(a, b):
    return {name: held for name, held in a.items() if b.get(name) == held}


def register_states(listing, refptr, slots):
    """Forward data flow over the image's code: the registers' contents at
    each instruction, along every direct branch and fall-through. An
    instruction nothing branches to knows nothing."""
    index = {at: i for i, (at, *_) in enumerate(listing)}
    successors = []
    predecessors = [[] for _ in listing]
    for i, (_, mnemonic, operands, _) in enumerate(listing):
        following = []
        if not mnemonic.startswith(ENDS) and i + 1 < len(listing):
            following.append(i + 1)
        target = branch_target(mnemonic, operands)
        if target in index:
            following.append(index[target])
        successors.append(following)
        for j in following:
            predecessors[j].append(i)
    # Padding after a jump is never run: it must not dilute what the next
    # instruction, a branch target or a function's start, knows.
    dead = [False] * len(listing)
    for i, (_, mnemonic, _, _) in enumerate(listing):
        dead[i] = mnemonic.startswith(("nop", "int3")) and all(dead[p] for p in predecessors[i])
    states = [None] * len(listing)
    work = []
    for i in range(len(listing)):
        if not dead[i] and all(dead[p] for p in predecessors[i]):
            states[i] = {}
            work.append(i)
    while work:
        i = work.pop()
        if dead[i]:
            continue
        after = transfer(states[i], listing[i], refptr, slots)
        for j in successors[i]:
            merged = after if states[j] is None else meet(states[j], after)
            if states[j] is None or merged != states[j]:
                states[j] = merged
                work.append(j)
    return [state or {} for state in states]


def function_constants(listing, functions, refptr, slots):
    """The non-volatile registers that a function of ours only ever loads
    with one value (the dispatch pointer's .refptr, or one import): they
    hold it wherever the function uses them, landing pads included, which
    unwinding enters with the registers the throwing call left."""
    writes = {}
    for instruction in listing:
        function = lookup(functions, instruction[0])
        mnemonic, operands = instruction[1], instruction[2]
        if function is None or mnemonic.startswith(("push", "pop", "call", "cmp", "test", "j")):
            continue
        registers = re.findall(r"%(\w+)", operands)
        if not registers or registers[-1] in VOLATILE:
            continue
        loaded = transfer({}, instruction, refptr, slots).get(registers[-1])
        value = (loaded, instruction[3]) if loaded else None
        writes.setdefault(function, {}).setdefault(registers[-1], set()).add(value)
    constants = {}
    for function, registers in writes.items():
        constants[function] = {name: next(iter(values))[0]
                               for name, values in registers.items()
                               if len(values) == 1 and None not in values}
    return constants


def classify(instruction, state, pointer, slots):
    """checked, unchecked, import or switch, for an indirect call or jump."""
    _, mnemonic, operands, target = instruction
    memory = re.fullmatch(r"\*\(%(\w+)\)", operands)
    register = re.fullmatch(r"\*%(\w+)", operands)
    held = state.get((memory or register).group(1)) if (memory or register) else None
    if "(%rip)" in operands:
        return "checked" if target == pointer else "import" if target in slots else "unchecked"
    if (memory and held == "refptr") or (register and held == "pointer"):
        return "checked"
    if register and held == "import":
        return "import"
    if register and mnemonic == "jmpq" and held == "switch":
        return "switch"
    return "unchecked"


# The guide's sentences that give the runtime's figures.
GUIDE_FIGURES = {
    ("runtime", "unchecked"): r"([\d,]+) indirect calls and jumps of the C\+\+ and C runtime",
    ("runtime", "switch"): r"Their ([\d,]+) jumps through switch tables",
}


def guide_mismatches(guide, counts):
    """What the guide says that the image does not hold."""
    text = " ".join(open(guide, encoding="utf-8").read().split())
    mismatches = []
    for key, pattern in GUIDE_FIGURES.items():
        found = re.search(pattern, text)
        stated = int(found.group(1).replace(",", "")) if found else None
        if stated != counts.get(key, 0):
            mismatches.append(f"{' '.join(key)}: the guide says {stated}, "
                              f"the image holds {counts.get(key, 0)}")
    return mismatches


def main():
    objdump, pdbutil, readobj, image, pdb = sys.argv[1:6]
    guide = sys.argv[6] if len(sys.argv) > 6 else None
    sections, slots = section_bases(readobj, image)
    modules, contributions = modules_by_address(pdbutil, pdb, sections)
    functions = functions_by_address(pdbutil, pdb, sections)
    # An image without the dispatch pointer checks no call at all.
    refptr, pointer = dispatch_addresses(pdbutil, pdb, sections)

    listing = instructions(objdump, image)
    states = register_states(listing, refptr, slots)
    constants = function_constants(listing, functions, refptr, slots)

    counts = {}
    failures = []
    for instruction, state in zip(listing, states):
        at, mnemonic, operands, _ = instruction
        if mnemonic not in ("callq", "jmpq") or not operands.startswith("*"):
            continue
        state = {**constants.get(lookup(functions, at), {}), **state}
        kind = classify(instruction, state, pointer, slots)
        module, ours = modules.get(lookup(contributions, at), ("?", False))
        function = lookup(functions, at) if ours else None
        if kind == "unchecked" and ours:
            failures.append(f"{at:#x} {function or '?'} ({module}): {mnemonic} {operands}")
        key = ("ours" if ours else "runtime", kind)
        counts[key] = counts.get(key, 0) + 1

    for owner in ("ours", "runtime"):
        print(f"{owner}: " + ", ".join(f"{counts.get((owner, kind), 0)} {kind}"
                                       for kind in ("checked", "unchecked", "import", "switch")))
    for failure in failures:
        print(f"FAILED: indirect call not checked by the guard: {failure}")
    mismatches = guide_mismatches(guide, counts) if guide else []
    for mismatch in mismatches:
        print(f"FAILED: the host vendors' guide's figure is not the image's: {mismatch}")
    return 1 if failures or mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
