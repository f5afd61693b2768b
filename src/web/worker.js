// The file conversion, in a Web Worker started from this same script: the
// chosen files are read from their File objects in slices as the converter
// asks for them (WORKERFS), a .zip's members are unpacked into the worker's
// memory, and the result is handed back as a Blob. The page stops a
// conversion by ending the worker.

(() => {
  const shapefileParts = ['.shp', '.shx', '.dbf', '.prj', '.cpg'];
  const textTypes = ['.csv', '.txt'];
  // Bytes of a File read at once where the reads go on in order; elsewhere
  // (a shapefile's index leading to a record) the smaller block. A
  // FileReaderSync call costs about as much for 64 KiB as for 1 MiB: the
  // converter's own reads, one call each, would spend most of a large file's
  // time in those calls.
  const readBlock = 4 << 20;
  const seekBlock = 64 << 10;

  // The worker's file systems made fit for large files: WORKERFS reads a
  // File in blocks of readBlock, and a file written in memory (MEMFS) is
  // given room for `expected` bytes at its first growth, then doubles, where
  // emscripten's own growth by an eighth copies a large output over and over.
  // Room not written to costs no memory until it is: the browsers map a large
  // buffer's pages as they are first touched.
  function fitFileSystems(FS, expected) {
    const workerfs = FS.filesystems.WORKERFS;
    workerfs.stream_ops.read = (stream, buffer, offset, length, position) => {
      const node = stream.node;
      if (position >= node.size) return 0;
      let block = node.block;
      if (!block || position < block.start || position >= block.start + block.bytes.length) {
        const inOrder = !block || position === block.start + block.bytes.length;
        const end = Math.min(node.size, position + Math.max(length, inOrder ? readBlock : seekBlock));
        const bytes = new Uint8Array(workerfs.reader.readAsArrayBuffer(node.contents.slice(position, end)));
        block = node.block = { start: position, bytes };
      }
      // A read may return less than asked: the converter reads on.
      const from = position - block.start;
      const count = Math.min(length, block.bytes.length - from);
      buffer.set(block.bytes.subarray(from, from + count), offset);
      return count;
    };
    const memfs = FS.filesystems.MEMFS;
    memfs.expandFileStorage = (node, capacity) => {
      const previous = node.contents ? node.contents.length : 0;
      if (previous >= capacity) return;
      let contents;
      try {
        contents = new Uint8Array(Math.max(capacity, 2 * previous, expected));
      } catch {
        contents = new Uint8Array(Math.max(capacity, 256));  // no room for the larger buffer
      }
      if (node.usedBytes > 0) contents.set(node.contents.subarray(0, node.usedBytes));
      node.contents = contents;
    };
  }

  // A file the converter wrote, as the worker's memory holds it (no copy).
  function writtenBytes(FS, path) {
    const node = FS.lookupPath(path).node;
    return node.contents ? node.contents.subarray(0, node.usedBytes) : new Uint8Array(0);
  }

  function extension(name) {
    const dot = name.lastIndexOf('.');
    return dot < 0 ? '' : name.slice(dot).toLowerCase();
  }

  function baseName(name) {
    return name.slice(name.lastIndexOf('/') + 1);
  }

  function stem(name) {
    const base = baseName(name);
    const dot = base.lastIndexOf('.');
    return dot < 0 ? base : base.slice(0, dot);
  }

  // The file to convert among those chosen: a lone file of any type (the
  // converter names an unknown or GIS type), or one .shp with its companions.
  function mainOf(names) {
    const shapefiles = names.filter((name) => extension(name) === '.shp');
    if (shapefiles.length === 1 && names.every((name) => shapefileParts.includes(extension(name))))
      return shapefiles[0];
    return names.length === 1 ? names[0] : null;
  }

  // The output's name: the input's, with the output system, e.g.
  // punti.csv -> punti-utm-33-ed50.csv.
  function outputName(input, to) {
    return `${stem(input)}-${to.replace(/:/g, '-')}${extension(input)}`;
  }

  // Unpacks the members of a .zip that make one CSV file or one shapefile
  // set into `folder`; the name of the file to convert.
  async function unpackZip(FS, zip, folder, texts) {
    let members;
    try {
      members = (await orvalisZip.entries(zip)).filter((entry) => !entry.name.endsWith('/'));
    } catch (error) {
      throw new Error(texts.zipUnreadable.replace('{}', error.message));
    }
    const shapefiles = members.filter((entry) => extension(entry.name) === '.shp');
    const tables = members.filter((entry) => textTypes.includes(extension(entry.name)));
    let wanted;
    if (shapefiles.length === 1) {
      const prefix = shapefiles[0].name.slice(0, -4).toLowerCase();
      wanted = members.filter(
        (entry) => shapefileParts.includes(extension(entry.name)) && entry.name.slice(0, -4).toLowerCase() === prefix);
    } else if (shapefiles.length === 0 && tables.length === 1) {
      wanted = tables;
    } else {
      throw new Error(texts.zipWithoutData);
    }
    for (const entry of wanted) {
      const stream = FS.open(`${folder}/${baseName(entry.name)}`, 'w');
      try {
        await orvalisZip.extract(zip, entry, (chunk) => FS.write(stream, chunk, 0, chunk.length));
      } catch (error) {
        throw new Error(texts.zipUnreadable.replace('{}', error.message));
      } finally {
        FS.close(stream);
      }
    }
    return baseName((shapefiles.length === 1 ? shapefiles : tables)[0].name);
  }

  // The converted files as one download: a CSV as it is, a shapefile set as a .zip.
  async function result(FS, output) {
    if (extension(output) !== '.shp') {
      const bytes = writtenBytes(FS, `/out/${output}`);
      return { name: output, blob: new Blob([bytes], { type: 'text/csv' }) };
    }
    const files = [];
    for (const part of shapefileParts) {
      const name = stem(output) + part;
      if (FS.analyzePath(`/out/${name}`).exists) files.push({ name, bytes: writtenBytes(FS, `/out/${name}`) });
    }
    return { name: `${stem(output)}.zip`, blob: await orvalisZip.write(files) };
  }

  async function convert({ wasm, files, from, to, language }) {
    const core = await createOrvalis(orvalisInstantiating(wasm));
    const FS = core.FS;
    // An output about as large as its input, a CSV's with its longer numbers
    // a little larger.
    fitFileSystems(FS, Math.ceil(1.25 * files.reduce((bytes, file) => bytes + file.size, 0)) + 65536);
    const texts = core.pageTexts(language);
    const main = mainOf(files.map((file) => file.name));
    if (main === null) return { result: 'refused', messages: [texts.wrongFileSet] };
    FS.mkdir('/in');
    FS.mkdir('/out');
    let input = main;
    try {
      if (extension(main) === '.zip') {
        input = await unpackZip(FS, files.find((file) => file.name === main), '/in', texts);
      } else {
        FS.mount(FS.filesystems.WORKERFS, { files }, '/in');
      }
    } catch (error) {
      return { result: 'fileError', messages: [`${main}: ${error.message}`] };
    }
    // Relative to the input's folder, the messages name the file as it was chosen.
    FS.chdir('/in');
    const output = outputName(input, to);
    const report = (kind, value) => postMessage({ type: 'progress', kind, value });
    const answer = core.convertFile(input, `/out/${output}`, from, to, language, report);
    if (answer.result !== 'completed') return answer;
    return { ...answer, download: await result(FS, output) };
  }

  if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {
    self.onmessage = async (event) => {
      let answer;
      try {
        answer = await convert(event.data);
      } catch (error) {
        answer = { result: 'fileError', messages: [String(error && error.message ? error.message : error)] };
      }
      postMessage({ type: 'done', ...answer });
    };
  }
})();
