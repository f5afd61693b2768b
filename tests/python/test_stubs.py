"""The type stubs (__init__.pyi) checked against the package itself: every
public name of the package is in the stubs and every name of the stubs in the
package; each function's stub, every overload of it, takes exactly the
function's parameters, in its order and of the same kinds, with a default only
where the function has one (an overload may require what the function leaves
to a default, as `with_status: Literal[True]` does, but some overload leaves
each such parameter to its default); each exception has the same bases, each
named tuple the same fields. The wrappers call the extension by
keyword, so that its py::arg names cannot drift from them either."""

import ast
import inspect
import os

import orvalis

STUBS = os.path.join(os.path.dirname(orvalis.__file__), "__init__.pyi")


def stub_module():
    with open(STUBS) as f:
        return ast.parse(f.read())


def stub_definitions():
    """Top-level names of the stubs: functions (a list of overloads each),
    classes and annotated or assigned names."""
    functions, classes, names = {}, {}, set()
    for node in stub_module().body:
        if isinstance(node, ast.FunctionDef):
            functions.setdefault(node.name, []).append(node)
        elif isinstance(node, ast.ClassDef):
            classes[node.name] = node
        elif isinstance(node, ast.AnnAssign):
            names.add(node.target.id)
        elif isinstance(node, ast.Assign):
            names.update(target.id for target in node.targets)
    return functions, classes, names


def stub_parameters(node):
    """(name, kind, has default) per parameter of a stub function."""
    args = node.args
    positional = args.posonlyargs + args.args
    defaults = [False] * (len(positional) - len(args.defaults)) + [True] * len(args.defaults)
    kinds = [inspect.Parameter.POSITIONAL_ONLY] * len(args.posonlyargs) + \
        [inspect.Parameter.POSITIONAL_OR_KEYWORD] * len(args.args)
    result = [(arg.arg, kind, default) for arg, kind, default in zip(positional, kinds, defaults)]
    if args.vararg:
        result.append((args.vararg.arg, inspect.Parameter.VAR_POSITIONAL, False))
    result += [(arg.arg, inspect.Parameter.KEYWORD_ONLY, default is not None)
               for arg, default in zip(args.kwonlyargs, args.kw_defaults)]
    if args.kwarg:
        result.append((args.kwarg.arg, inspect.Parameter.VAR_KEYWORD, False))
    return result


def runtime_parameters(function):
    return [(p.name, p.kind, p.default is not inspect.Parameter.empty)
            for p in inspect.signature(function).parameters.values()]


def test_the_stubs_name_what_the_package_has():
    functions, classes, names = stub_definitions()
    stubbed = set(functions) | set(classes) | names
    missing = set(orvalis.__all__) - stubbed
    assert not missing, f"public names without a stub: {sorted(missing)}"
    public = {name for name in stubbed if not name.startswith("_")}
    absent = {name for name in public if not hasattr(orvalis, name)}
    assert not absent, f"stubs of names the package does not have: {sorted(absent)}"


def test_each_function_stub_takes_the_functions_parameters():
    functions, _, _ = stub_definitions()
    assert functions
    for name, overloads in functions.items():
        expected = runtime_parameters(getattr(orvalis, name))
        defaulted = set()
        for overload in overloads:
            stubbed = stub_parameters(overload)
            where = f"{name}, stub at line {overload.lineno}"
            assert [(p, kind) for p, kind, _ in stubbed] == [(p, kind) for p, kind, _ in expected], where
            for (parameter, _, stub_default), (_, _, default) in zip(stubbed, expected):
                assert default or not stub_default, f"{where}: {parameter} has no default"
                if stub_default:
                    defaulted.add(parameter)
        missing = {parameter for parameter, _, default in expected if default} - defaulted
        assert not missing, f"{name}: no stub leaves {sorted(missing)} to the default"


def test_each_class_stub_has_the_classes_bases_or_fields():
    _, classes, _ = stub_definitions()
    for name, node in classes.items():
        stubbed = [base.id for base in node.bases]
        runtime = getattr(orvalis, name)
        if stubbed == ["NamedTuple"]:
            fields = [item.target.id for item in node.body if isinstance(item, ast.AnnAssign)]
            assert issubclass(runtime, tuple) and list(runtime._fields) == fields, name
        else:
            assert stubbed == [base.__name__ for base in runtime.__bases__], name
