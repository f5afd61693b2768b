// The browser page in Debian's chromium, driven by playwright-core: points and
// files against `orvalis-cli` on the same input, messages, Cancel, the
// English switch, and no request to another origin.
//
//   ORVALIS_SITE         the built site (build-web/site)
//   ORVALIS_CLI          orvalis-cli of the desktop build
//   ORVALIS_SCREENSHOTS  a folder: also draw each tab in both languages there
//   ORVALIS_SPEED_RUNS   runs of the 1 M-line speed figure (default 1; the median is printed)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const site = path.resolve(process.env.ORVALIS_SITE ?? 'build-web/site');
const cli = path.resolve(process.env.ORVALIS_CLI ?? 'build/src/cli/orvalis-cli');
const screenshots = process.env.ORVALIS_SCREENSHOTS;
const speedRuns = Number(process.env.ORVALIS_SPEED_RUNS ?? 1);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'orvalis-page-'));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml' };
let server;
let origin;
let browser;
const foreignRequests = [];

before(async () => {
  server = http.createServer((request, response) => {
    const file = path.join(site, decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/\/$/, '/index.html'));
    if (!file.startsWith(site) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  // Root in a container: no sandbox; nothing of Google's services.
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

async function openPage(viewport = { width: 1280, height: 800 }) {
  const context = await browser.newContext({ viewport, acceptDownloads: true });
  context.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(`${origin}/`) && !url.startsWith('blob:') && !url.startsWith('data:')) foreignRequests.push(url);
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(`${origin}/`);
  await page.waitForSelector('body.ready');
  page.errors = errors;
  return page;
}

// In English unless `language` says otherwise; numbers are the same under every locale.
function runCli(args, language = 'C') {
  return spawnSync(cli, args, { encoding: 'utf8', env: { ...process.env, LC_ALL: language } });
}

async function convertPoint(page, from, to, x, y) {
  await page.selectOption('#from', from);
  await page.selectOption('#to', to);
  await page.fill('#x', x);
  await page.fill('#y', y);
  await page.press('#y', 'Enter');
  return {
    x: await page.textContent('#out-x'),
    y: await page.textContent('#out-y'),
    message: await page.textContent('#point-message'),
    method: await page.textContent('#method'),
  };
}

// Converts the chosen files in the page; the result's path, or null, and the messages.
async function convertFiles(page, files, from, to) {
  await page.selectOption('#from', from);
  await page.selectOption('#to', to);
  await page.click('#tab-files');
  await page.setInputFiles('#file', files);
  await page.click('#file-convert');
  await page.waitForSelector('#file-convert:not([hidden])', { timeout: 600000 });
  const messages = await page.$$eval('#file-messages p', (paragraphs) => paragraphs.map((p) => p.textContent));
  if (await page.isHidden('#download')) return { file: null, messages };
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const file = path.join(work, `page-${Date.now()}-${download.suggestedFilename()}`);
  await download.saveAs(file);
  return { file, name: download.suggestedFilename(), messages };
}

// The members of a zip archive, by name, through Python's zipfile (Debian's python3).
function unzip(file) {
  const folder = fs.mkdtempSync(path.join(work, 'unzip-'));
  execFileSync('python3', ['-m', 'zipfile', '-e', file, folder]);
  return Object.fromEntries(fs.readdirSync(folder).map((name) => [name, fs.readFileSync(path.join(folder, name))]));
}

function write(name, text) {
  const file = path.join(work, name);
  fs.writeFileSync(file, text);
  return file;
}

// A shapefile of three lines in Gauss-Boaga East, made by ogr2ogr from GeoJSON
// and declaring it (a GeoJSON without a system would give it WGS84's, which the
// converters refuse against gb:east).
function makeShapefile(name) {
  const folder = fs.mkdtempSync(path.join(work, 'shp-'));
  const features = [0, 1, 2].map((i) => ({
    type: 'Feature',
    properties: { NAME: `strada ${i}`, CODE: i },
    geometry: { type: 'LineString', coordinates: [[2312000 + 1000 * i, 4640000], [2313000 + 1000 * i, 4641500.25], [2314000, 4642000 + i]] },
  }));
  const geojson = write(`${name}.geojson`, JSON.stringify({ type: 'FeatureCollection', features }));
  const shp = path.join(folder, `${name}.shp`);
  execFileSync('ogr2ogr', ['-f', 'ESRI Shapefile', '-lco', 'ENCODING=UTF-8', '-a_srs', 'EPSG:3004', shp, geojson]);
  return folder;
}

const setOf = (folder) => fs.readdirSync(folder).map((name) => path.join(folder, name));

describe('points', () => {
  // Routes of every kind of side, each against `orvalis-cli point` on the same pair.
  const routes = [
    ['utm:33:ed50', 'geo:wgs84', '654851', '4555903'],
    ['gb:east', 'utm:33:ed50', '2312000', '4640000'],
    ['gb:west', 'geo:roma40', '1520000', '5030000'],
    ['geo:wgs84', 'gb:west', '9.19', '45.46'],
    ['geo:ed50', 'utm:32:wgs84', '11.5', '44.25'],
    ['utm:32:rdn2008', 'utm:33:etrs89', '700000', '4900000'],
    ['geo:rdn2008', 'italy:rdn2008', '12.5', '41.9'],
    ['italy:rdn2008', 'geo:etrs89', '7050000', '4650000'],
    ['utm:34:wgs84', 'geo:roma40', '300000', '4450000'],
    ['gb:east', 'utm:33:ed50', '2600000', '3500000'],
  ];
  test('equal to the command line for a table of routes', async () => {
    const page = await openPage();
    for (const [from, to, x, y] of routes) {
      const expected = runCli(['point', '--from', from, '--to', to, x, y]);
      const shown = await convertPoint(page, from, to, x, y);
      // A refused point: an empty line there, no number here.
      const printed = shown.x === '' && shown.y === '' ? '\n' : `${shown.x} ${shown.y}\n`;
      assert.equal(printed, expected.stdout, `${from} -> ${to} ${x} ${y}`);
      // A point the CLI flags (outside the area) has its message in the page too.
      assert.equal(shown.message !== '', expected.stderr !== '', `${from} -> ${to}: ${shown.message} / ${expected.stderr}`);
      // The method line, as --explain states it.
      const explained = runCli(['point', '--explain', '--from', from, '--to', to, x, y], 'it_IT.UTF-8');
      if (shown.message === '') assert.ok(shown.method !== '' && explained.stderr.includes(shown.method), `${shown.method} / ${explained.stderr}`);
    }
    // A chosen number of decimals, as --decimals.
    await page.selectOption('#decimals', '3');
    for (const [from, to, x, y] of routes.slice(0, 4)) {
      const expected = runCli(['point', '--decimals', '3', '--from', from, '--to', to, x, y]);
      const shown = await convertPoint(page, from, to, x, y);
      assert.equal(`${shown.x} ${shown.y}\n`, expected.stdout, `--decimals 3 ${from} -> ${to} ${x} ${y}`);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('D/M/S, refusals, Copy', async () => {
    const page = await openPage();
    await page.selectOption('#from', 'geo:wgs84');
    await page.fill('#x-d', '12');
    await page.fill('#x-m', '30');
    await page.fill('#x-s', '36');
    assert.equal(await page.inputValue('#x'), '12.51');
    await page.fill('#y', '41.9');
    assert.deepEqual([await page.inputValue('#y-d'), await page.inputValue('#y-m'), await page.inputValue('#y-s')], ['41', '54', '0']);
    await page.fill('#y', '95');
    await page.click('#convert');
    assert.equal(await page.textContent('#point-message'), 'Inserire un numero strettamente compreso tra -90 e 90');
    assert.equal(await page.textContent('#out-x'), '');
    await page.fill('#y', 'abc');
    await page.click('#convert');
    assert.equal(await page.textContent('#point-message'), 'Inserire un numero.');
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    const shown = await convertPoint(page, 'utm:33:ed50', 'geo:ed50', '654851', '4555903');
    assert.match(await page.textContent('#out-x-dms'), /^16° 50' /);
    assert.equal(await page.textContent('#method'), 'proiezione sullo stesso datum: esatta (< 1 mm)');
    await page.click('#copy');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${shown.x} ${shown.y}`);
    // A changed system clears the results.
    await page.selectOption('#to', 'geo:wgs84');
    assert.equal(await page.textContent('#out-x'), '');
    await page.context().close();
  });
});

describe('files', { timeout: 600000 }, () => {
  test('CSV files: the bytes of orvalis-cli file', async () => {
    // One file decides its decimal sign: points in one, commas in the other.
    const cases = [
      ['punti.csv', ['654851.5,4555903.25,primo\n', '600000;4400000;secondo\r\n', '\n',
        '610000.123456789 4410000.987654321 spazi e testo\n', '620000\t4420000\n'], 200],
      ['virgole.csv', ['650000,50;4500000,75;virgola\n', '610000,125;4410000,5 testo\r\n'], 100],
    ];
    const page = await openPage();
    for (const [name, lines, count] of cases) {
      const input = write(name, lines.join('').repeat(50));
      const expected = path.join(work, `cli-${name}`);
      assert.equal(runCli(['file', '--from', 'utm:33:ed50', '--to', 'geo:wgs84', input, expected]).status, 0);
      const { file, name: downloaded, messages } = await convertFiles(page, input, 'utm:33:ed50', 'geo:wgs84');
      assert.equal(downloaded, name.replace('.csv', '-geo-wgs84.csv'));
      assert.ok(fs.readFileSync(file).equals(fs.readFileSync(expected)), `the downloaded ${name} differs from the CLI output`);
      // A blank line belongs to the line before it.
      assert.match(messages.at(-1), new RegExp(`^Conversione completata: ${count} righe in `));
      assert.equal(await page.$eval('#progress', (bar) => bar.value), 0);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('a zipped shapefile and a chosen shapefile set: the bytes of orvalis-cli file', async () => {
    const folder = makeShapefile('strade');
    const cliOut = fs.mkdtempSync(path.join(work, 'cli-'));
    const run = runCli(['file', '--from', 'gb:east', '--to', 'utm:33:ed50', path.join(folder, 'strade.shp'), path.join(cliOut, 'strade-utm-33-ed50.shp')]);
    assert.equal(run.status, 0, run.stderr);
    const zip = path.join(work, 'strade.zip');
    execFileSync('python3', ['-m', 'zipfile', '-c', zip, ...setOf(folder)]);
    const page = await openPage();
    for (const chosen of [zip, setOf(folder)]) {
      const { file, name } = await convertFiles(page, chosen, 'gb:east', 'utm:33:ed50');
      assert.equal(name, 'strade-utm-33-ed50.zip');
      const members = unzip(file);
      assert.deepEqual(Object.keys(members).sort(), fs.readdirSync(cliOut).sort());
      for (const [member, bytes] of Object.entries(members))
        assert.ok(bytes.equals(fs.readFileSync(path.join(cliOut, member))), `${member} differs from the CLI's`);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  // A shapefile keeps every bit of a coordinate: points 1 to 3.5 degrees from
  // the central meridian, where the exact projection serves both directions,
  // show any last bit in which the page's arithmetic and the CLI's differ.
  test('binary coordinates far from the central meridian: the bytes of orvalis-cli file', async () => {
    const coordinates = [];
    for (let i = 0; i < 400; i++) coordinates.push([600000 + 500 * i + 0.125, 4400000 + 499 * i + 0.375]);
    const features = coordinates.map((point, i) => ({ type: 'Feature', properties: { ID: i }, geometry: { type: 'Point', coordinates: point } }));
    const folder = fs.mkdtempSync(path.join(work, 'far-'));
    execFileSync('ogr2ogr', ['-f', 'ESRI Shapefile', '-a_srs', 'EPSG:23033', path.join(folder, 'lontani.shp'),
      write('lontani.geojson', JSON.stringify({ type: 'FeatureCollection', features }))]);
    const page = await openPage();
    let input = setOf(folder);
    for (const [from, to] of [['utm:33:ed50', 'geo:wgs84'], ['geo:wgs84', 'utm:33:wgs84']]) {
      const cliOut = fs.mkdtempSync(path.join(work, 'cli-'));
      const stem = path.basename(input.find((file) => file.endsWith('.shp')), '.shp');
      const output = path.join(cliOut, `${stem}-${to.replace(/:/g, '-')}.shp`);
      const run = runCli(['file', '--from', from, '--to', to, input.find((file) => file.endsWith('.shp')), output]);
      assert.equal(run.status, 0, run.stderr);
      const { file } = await convertFiles(page, input, from, to);
      for (const [member, bytes] of Object.entries(unzip(file)))
        assert.ok(bytes.equals(fs.readFileSync(path.join(cliOut, member))), `${from} -> ${to}: ${member} differs from the CLI's`);
      input = setOf(cliOut);  // the geographic result, projected again
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('the messages of orvalis-cli for a bad line, a damaged zip and a GIS file', async () => {
    const input = write('errata.csv', '600000,4400000\n610000,4410000\n1.2.3;4400000\n');
    const expected = runCli(['file', '--lang', 'it', '--from', 'utm:33:ed50', '--to', 'geo:wgs84', input, path.join(work, 'errata-out.csv')]);
    assert.equal(expected.status, 1);
    const page = await openPage();
    const { file, messages } = await convertFiles(page, input, 'utm:33:ed50', 'geo:wgs84');
    assert.equal(file, null);
    // The CLI names the file by the path it was given; the page by its name.
    assert.deepEqual(messages.map((text) => `orvalis-cli: ${text}\n`).join(''), expected.stderr.replaceAll(`${work}/`, ''));
    assert.match(messages[0], /^errata\.csv: riga 3: /);

    const damaged = write('rotto.zip', 'PK\x03\x04 not really a zip');
    assert.match((await convertFiles(page, damaged, 'gb:east', 'utm:33:ed50')).messages[0], /^rotto\.zip: Impossibile leggere lo \.zip: /);
    const gis = write('strade.gpkg', 'not converted here');
    assert.match((await convertFiles(page, gis, 'gb:east', 'utm:33:ed50')).messages[0], /^strade\.gpkg: .*orvalis-cli$/);
    await page.context().close();
  });

  test('Cancel stops the conversion and offers nothing', async () => {
    const input = bigCsv();
    const page = await openPage();
    await page.selectOption('#from', 'utm:33:ed50');
    await page.click('#tab-files');
    await page.setInputFiles('#file', input);
    await page.click('#file-convert');
    await page.waitForFunction(() => document.getElementById('progress').value > 0);
    await page.click('#cancel');
    assert.deepEqual(await page.$$eval('#file-messages p', (p) => p.map((e) => e.textContent)), ['Conversione annullata']);
    assert.ok(await page.isHidden('#download'));
    assert.ok(await page.isVisible('#file-convert'));
    await page.context().close();
  });
});

test('the English switch', async () => {
  const page = await openPage();
  await page.click('#lang');
  assert.equal(await page.getAttribute('html', 'lang'), 'en');
  assert.deepEqual(await page.$$eval('[role=tab]', (tabs) => tabs.map((tab) => tab.textContent)), ['Points', 'Files', 'About']);
  assert.equal(await page.textContent('#lang'), 'Italiano');
  assert.equal(await page.$eval('#to option:checked', (option) => option.textContent), 'Geographic WGS84');
  await page.fill('#x', '');
  await page.click('#convert');
  assert.equal(await page.textContent('#point-message'), 'Please enter a number.');
  // Kept for the next visit.
  await page.reload();
  await page.waitForSelector('body.ready');
  assert.equal(await page.textContent('#tab-points'), 'Points');
  await page.context().close();
});

test('offline once loaded', async () => {
  const page = await openPage();
  await page.context().setOffline(true);
  assert.equal((await convertPoint(page, 'gb:west', 'geo:wgs84', '1520000', '5030000')).message, '');
  const { file, messages } = await convertFiles(page, write('offline.csv', '1520000 5030000\n'), 'gb:west', 'utm:32:wgs84');
  assert.notEqual(file, null, messages.join(' '));
  await page.context().close();
});

// Written once, shared by Cancel and the speed figure.
let bigCsvFile;
function bigCsv() {
  if (bigCsvFile) return bigCsvFile;
  // As bench/run-files: points in a 200 km square of UTM 33 ED50, three decimals.
  let seed = 1;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const parts = [];
  for (let i = 0; i < 1000000; i++)
    parts.push(`${(600000 + random() * 200000).toFixed(3)},${(4400000 + random() * 200000).toFixed(3)}\n`);
  bigCsvFile = write('points1m.csv', parts.join(''));
  return bigCsvFile;
}

test('speed: a 1 M-line CSV in the page against orvalis-cli file --threads 1', { timeout: 600000 }, async () => {
  const input = bigCsv();
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const cliTimes = [];
  const pageTimes = [];
  const expected = path.join(work, 'points1m-cli.csv');
  const page = await openPage();
  for (let run = 0; run < speedRuns; run++) {
    fs.rmSync(expected, { force: true });
    const start = process.hrtime.bigint();
    assert.equal(runCli(['file', '--threads', '1', '--from', 'utm:33:ed50', '--to', 'geo:wgs84', input, expected]).status, 0);
    cliTimes.push(Number(process.hrtime.bigint() - start) / 1e9);
    await page.click('#tab-files');
    await page.selectOption('#from', 'utm:33:ed50');
    await page.selectOption('#to', 'geo:wgs84');
    await page.setInputFiles('#file', input);
    // From the click to the result offered: the worker's start, reading, converting, the download's Blob.
    const seconds = await page.evaluate(() => new Promise((resolve) => {
      const button = document.getElementById('file-convert');
      const start = performance.now();
      new MutationObserver((_, observer) => {
        if (!button.hidden) {
          observer.disconnect();
          resolve((performance.now() - start) / 1000);
        }
      }).observe(button, { attributes: true });
      button.click();
    }));
    assert.ok(await page.isVisible('#download'), await page.textContent('#file-messages'));
    pageTimes.push(seconds);
  }
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const file = path.join(work, 'points1m-page.csv');
  await download.saveAs(file);
  assert.ok(fs.readFileSync(file).equals(fs.readFileSync(expected)), 'the 1 M-line result differs from the CLI output');
  const pageTime = median(pageTimes);
  const cliTime = median(cliTimes);
  // The page's own summary gives the converter's share of its time.
  const summary = await page.textContent('#file-messages p:last-child');
  console.log(`web speed: 1,000,000-line CSV, utm:33:ed50 -> geo:wgs84: page ${pageTime.toFixed(2)} s ` +
    `(last run: ${summary}), orvalis-cli file --threads 1 ${cliTime.toFixed(2)} s, ` +
    `ratio ${(pageTime / cliTime).toFixed(2)} (goal: at most 3)`);
  await page.context().close();
});

test('screenshots of each tab in both languages', { skip: !screenshots }, async () => {
  for (const language of ['it', 'en']) {
    const page = await openPage();
    if (language === 'en') await page.click('#lang');
    await convertPoint(page, 'gb:east', 'geo:wgs84', '2312000', '4640000');
    await page.screenshot({ path: path.join(screenshots, `web-points-${language}.png`) });
    const input = write('punti.csv', '654851.5,4555903.25,primo\n600000;4400000;secondo\n');
    await convertFiles(page, input, 'utm:33:ed50', 'geo:wgs84');
    await page.screenshot({ path: path.join(screenshots, `web-files-${language}.png`) });
    await page.click('#tab-info');
    await page.screenshot({ path: path.join(screenshots, `web-info-${language}.png`) });
    await page.context().close();
  }
  const phone = await openPage({ width: 390, height: 844 });
  await convertPoint(phone, 'gb:east', 'geo:wgs84', '2312000', '4640000');
  await phone.screenshot({ path: path.join(screenshots, 'web-points-phone-it.png'), fullPage: true });
  await phone.context().close();
});

test('no request left the page\'s origin', () => {
  assert.deepEqual(foreignRequests, []);
});
