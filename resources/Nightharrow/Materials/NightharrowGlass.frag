#version 330

// Glass and lamp panes: a night environment and the moon's highlight,
// stronger at grazing angles (fresnelParams: power, least reflection,
// reflection factor); bumpFactor ripples the pane.
uniform vec4 colour;
uniform vec3 eyePosition;
uniform float environmentFactor;
uniform float specularFactor;
uniform float bumpFactor;
uniform vec3 fresnelParams;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec3 ripple = vec3(sin(worldPosition.x * 0.05), cos(worldPosition.z * 0.05), 0.0) * 0.05 * bumpFactor;
    vec3 n = normalize(worldNormal + ripple);
    vec3 v = normalize(eyePosition - worldPosition);
    float grazing = 1.0 - abs(dot(n, v));
    float fresnel = clamp(fresnelParams.y + fresnelParams.z * pow(grazing, max(fresnelParams.x, 0.01)), 0.0, 1.0);
    vec3 environment = mix(vec3(0.04, 0.05, 0.12), vec3(0.25, 0.3, 0.45), clamp(n.z * 0.5 + 0.5, 0.0, 1.0));
    vec3 moon = normalize(vec3(-0.2, 0.9, 0.5));
    float highlight = pow(max(dot(reflect(-v, n), moon), 0.0), 32.0) * specularFactor;
    vec3 rgb = colour.rgb + environment * environmentFactor * fresnel + vec3(highlight);
    fragColour = vec4(rgb, clamp(colour.a + fresnel * 0.5, 0.0, 1.0));
}
