// The options of createOrvalis that instantiate an already compiled
// WebAssembly module, the page's and every worker's, instead of fetching it.
function orvalisInstantiating(compiled) {
  return {
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
      return {};
    },
  };
}
