#version 330

// Window panes: the sky mirrored, stronger at grazing angles, and the sun's
// glint; environmentFactor and specularFactor scale the two, bumpFactor
// ripples the old glass.
uniform vec4 colour;
uniform vec3 eyePosition;
uniform float environmentFactor;
uniform float specularFactor;
uniform float bumpFactor;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec3 ripple = vec3(sin(worldPosition.x * 0.08), cos(worldPosition.z * 0.08), 0.0) * 0.06 * bumpFactor;
    vec3 n = normalize(worldNormal + ripple);
    vec3 v = normalize(eyePosition - worldPosition);
    float grazing = 1.0 - abs(dot(n, v));
    float fresnel = clamp(0.15 + 0.85 * pow(grazing, 3.0), 0.0, 1.0);
    vec3 r = reflect(-v, n);
    vec3 sky = mix(vec3(0.75, 0.84, 0.92), vec3(0.35, 0.55, 0.85), clamp(r.z, 0.0, 1.0));
    vec3 sun = normalize(vec3(-0.4, 0.6, 0.7));
    float glint = pow(max(dot(r, sun), 0.0), 48.0) * specularFactor;
    vec3 rgb = colour.rgb + sky * environmentFactor * fresnel + vec3(glint);
    fragColour = vec4(rgb, clamp(colour.a + fresnel * 0.4, 0.0, 1.0));
}
